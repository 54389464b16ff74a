function r = deep(n, f)
  if n == 0
    r = cellfun(f, {1, 2});
  else
    r = deep(n - 1, f);
  end
end
