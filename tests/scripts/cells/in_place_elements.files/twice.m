function r = twice(x)
  y = 2 * x;
  r = y + 1;
end
