function r = unset(x)
  y = x + 1;
end
