function must_be_above(x, limit)
  if x > limit
  else
    error(sprintf('值必须大于 %g。', limit));
  end
end
