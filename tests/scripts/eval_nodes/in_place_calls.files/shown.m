function r = shown(x)
  y = x + 1
  r = y;
end
