function r = onlypos(x)
  if x > 0, r = x; end
end
