function r = chain(x)
  a = inc(x);
  b = lin(a, 2, x);
  r = inc(b) - a;
end
