function r = scaled(x)
  r = 2 * x;
end
