function r = maybe_local(k)
  if k == 1
    y = 5;
  end
  try
    r = y;
  catch
    r = 0;
  end
end
