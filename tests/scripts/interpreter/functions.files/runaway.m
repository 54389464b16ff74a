function r = runaway(n)
  r = runaway(n + 1);
end
