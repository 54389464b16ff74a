function r = second(x, y)
  r = y;
end
