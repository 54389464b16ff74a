function r = descend(n)
  if n > 0
    r = descend(n - 1);
  else
    r = 0;
    k = 0;
    try
      for k = 1:3
        r = inc(r);
      end
    catch
      r = -r - 1;
    end
  end
end
