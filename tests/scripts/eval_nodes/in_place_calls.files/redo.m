function r = redo(x)
  x = x * 2;
  x = x - 1;
  r = -x;
end
