function r = through(g, x)
  r = 0;
  for k = 1:3, r = r + g(x); end
end
