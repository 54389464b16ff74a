function r = second_read(s, i)
  y = s(i).v;
  r = y;
end
