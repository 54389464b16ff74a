function r = plus1(x)
  r = x + 1;
end
