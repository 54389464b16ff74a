function r = counted(x, y)
  r = nargin + x;
end
