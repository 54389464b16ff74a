function r = deep(p, n)
  if n == 0
    r = p.step(1);
  else
    r = deep(p, n - 1);
  end
end
