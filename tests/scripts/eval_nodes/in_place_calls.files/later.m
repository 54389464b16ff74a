function r = later(x)
  y = 1;
  if x > 0, y = x; z = y + 1; end
  r = y * 2;
end
