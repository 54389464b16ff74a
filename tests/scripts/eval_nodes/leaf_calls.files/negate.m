function r = negate(x)
  r = -x;
end
