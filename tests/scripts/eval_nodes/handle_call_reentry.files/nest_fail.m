function r = nest_fail(n)
  h = @arrayfun;
  if n == 0
    r = h(@(k) mod(k), 1);
    return;
  end
  r = h(@(k) nest_fail(n - 1), 1);
end
