function r = deeper(n)
  if n > 0
    r = deeper(n - 1);
  else
    r = 0;
    try
      for k = 1:3
        if k > 1
          r = twostep(r);
        end
      end
    catch
      r = -r - 1;
    end
  end
end
