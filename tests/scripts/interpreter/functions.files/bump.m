function bump()
  global G
  G = G + 1;
end
