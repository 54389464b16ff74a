function r = mixsum(a, b)
  y = a + 1;
  z = y .* b;
  w = z - a;
  r = w + numel(y);
end
