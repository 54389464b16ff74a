function y = five(x)
  y = x + 1;
  y = y * 2;
  disp(y)
end