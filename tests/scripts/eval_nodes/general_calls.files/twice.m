function r = twice(x)
  y = x * 2;
  r = y;
end
