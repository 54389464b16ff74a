function [a, b] = two(x)
  a = x - 1;
end
