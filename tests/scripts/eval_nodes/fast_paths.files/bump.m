function r = bump(x)
  x = x + 1;
  x(2) = 7;
  r = x;
end
