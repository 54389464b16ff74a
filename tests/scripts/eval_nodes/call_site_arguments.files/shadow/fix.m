function r = fix(x)
  r = -x;
end
