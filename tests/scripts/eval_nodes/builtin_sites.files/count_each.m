function r = count_each(v)
  r = 0;
  for k = 1:3
    r = r + numel(v, k);
  end
end
