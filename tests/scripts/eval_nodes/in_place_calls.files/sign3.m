function r = sign3(x)
  if x > 0
    r = 1;
  elseif x < 0
    r = -1;
  else
    r = x;
  end
end
