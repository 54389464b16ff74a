function r = pick(c, n)
  if n == 0
    r = 1;
  else
    r = c{pick(c, n - 1) + 1};
  end
end
