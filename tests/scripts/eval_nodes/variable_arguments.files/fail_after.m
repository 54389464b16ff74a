function r = fail_after(k, a, b)
  r = a + b;
  if k > 1
    q = sqrt(r, 2);
  end
end
