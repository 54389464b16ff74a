function r = w(x)
  r = x * 1000;
end
