function r = getg()
  global G
  r = G;
end
