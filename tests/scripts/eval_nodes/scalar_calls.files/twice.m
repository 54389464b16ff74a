function x = twice(x)
  x = 2 * x;
end
