function r = noout(x)
  y = x;
end
