function r = descend(n)
  if n > 0
    r = descend(n - 1);
  else
    r = 0;
    try
      % The first pass makes no call: the later ones run bound.
      for k = 1:3
        if k > 1
          r = inc(r);
        end
      end
    catch
      r = -r - 1;
    end
  end
end
