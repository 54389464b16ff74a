function x = same(x)
  x = x + 1;
end
