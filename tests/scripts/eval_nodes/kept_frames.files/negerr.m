function r = negerr(x)
  if x < 0
    error(sprintf('negative %d', x));
  end
  r = x * 2;
end
