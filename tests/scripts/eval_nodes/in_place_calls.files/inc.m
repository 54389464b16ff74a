function r = inc(x)
  r = x + 1;
end
