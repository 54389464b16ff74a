function [a, b] = two(x)
  a = x;
  b = x * 2;
end
