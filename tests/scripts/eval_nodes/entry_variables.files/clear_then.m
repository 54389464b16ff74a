function r = clear_then(x, flag)
  if flag
    clear x
    e = exist('x');
    x = -1 - e;
  end
  r = x;
end
