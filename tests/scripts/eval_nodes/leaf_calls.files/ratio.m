function r = ratio(x, y)
  r = y / x;
end
