function must_be_below(x, limit)
  if x < limit
  else
    error(sprintf('值必须小于 %g。', limit));
  end
end
