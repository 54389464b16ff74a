function [r, t] = step(x)
  r = x + 1;
  t = x > 2;
  u = r * 2;
  r = u - r;
end
