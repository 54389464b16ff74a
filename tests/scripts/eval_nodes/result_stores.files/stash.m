function r = stash(x)
  global held
  r = x + 0.5;
  held = r;
end
