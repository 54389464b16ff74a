function r = val_or_index(a, b, shadow)
  if shadow
    val = [10 20; 30 40];
  end
  r = val(a, b);
end
