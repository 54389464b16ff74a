function r = add1(x)
  r = x + 1;
end
