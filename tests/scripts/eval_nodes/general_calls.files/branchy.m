function r = branchy(k, v)
  if k
    y = v * 2;
    sum = 100;
  end
  if exist('y', 'var')
    r = y + sum;
  else
    r = sum(v);
  end
  who
end
