function [a, b] = pair_of(x)
  a = x;
  b = -x;
end
