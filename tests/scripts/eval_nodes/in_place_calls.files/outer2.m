function r = outer2(x)
  y = rewritten(x);
  r = y;
end
