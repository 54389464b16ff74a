function r = less(x, y)
  r = x - y;
end
