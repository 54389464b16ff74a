function r = dims_of(h, x, d)
  r = 0;
  for k = 1:2, r = r + h(x, d); end
end
