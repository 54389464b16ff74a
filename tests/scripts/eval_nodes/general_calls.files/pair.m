function [a, b] = pair(x)
  a = x + 1;
end
