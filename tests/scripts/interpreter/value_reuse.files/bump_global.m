function bump_global()
  global g
  g = g + 40;
end
