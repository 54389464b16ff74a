function r = grow(x)
  x(3) = 1;
  r = x;
end
