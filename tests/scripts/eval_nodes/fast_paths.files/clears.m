function r = clears(x, drop)
  if drop
    clear x
  end
  try
    r = x;
  catch
    r = -1;
  end
end
