function r = leak(first)
  if first
    y = 5;
  end
  try
    r = y;
  catch
    r = -1;
  end
end
