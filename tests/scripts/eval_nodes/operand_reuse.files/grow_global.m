function r = grow_global()
  global G
  G = G + 1;
  r = G;
end
