function r = five(x)
  r = 5;
end
