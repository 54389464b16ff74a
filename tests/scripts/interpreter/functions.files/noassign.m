function r = noassign(x)
  if x > 100
    r = x;
  end
end
