function r = apply(f, x)
  r = f(x);
end
