function [a, b] = step(k)
  global H
  if k > 0
    a = H(k - 1);
    b = k;
  else
    a = 10;
    b = -1;
  end
end
