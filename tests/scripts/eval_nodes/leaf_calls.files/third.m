function r = third(x)
  r = x / 3;
end
