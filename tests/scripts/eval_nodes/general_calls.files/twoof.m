function [a, b] = twoof(x)
  a = x;
  b = x + 1;
end
