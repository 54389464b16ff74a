function r = inc2(x)
  y = x + 1;
  r = y;
end
