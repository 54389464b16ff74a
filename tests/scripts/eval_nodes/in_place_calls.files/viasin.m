function r = viasin(x)
  y = sin(x);
  r = y + 1;
end
