function must_be_positive(x)
  % An if over an array holds only when every element is nonzero.
  if x > 0
  else
    error('值必须为正数。');
  end
end
