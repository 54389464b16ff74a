function [a, b] = firstonly(x)
  a = x - 1;
end
