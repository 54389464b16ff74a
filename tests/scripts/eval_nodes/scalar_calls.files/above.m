function r = above(x, y)
  r = x > y;
end
