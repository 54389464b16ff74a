function r = mix(a, b, c)
  s = a * b;
  d = s / c;
  r = d - a;
end
