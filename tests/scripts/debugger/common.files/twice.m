function r = twice(v)
  r = v;
  r = r * 2;
end
