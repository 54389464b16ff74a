function [a, b] = both(x)
  a = x + 1;
  b = x - 1;
end
