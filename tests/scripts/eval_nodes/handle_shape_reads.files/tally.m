function r = tally(x)
  r = 100 * numel(x);
end
