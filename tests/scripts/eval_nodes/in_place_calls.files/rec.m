function r = rec(x)
  r = x;
  if x > 0, r = rec(x - 1) + 1; end
end
