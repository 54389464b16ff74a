function r = flip(x)
  r = x;
  if x < 0, r = -x; end
end
