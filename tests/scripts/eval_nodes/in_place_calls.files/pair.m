function [a, b] = pair(x)
  a = x + 1;
  b = a * 2;
end
