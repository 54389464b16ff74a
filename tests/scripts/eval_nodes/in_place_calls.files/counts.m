function r = counts(x, y)
  n = nargin;
  r = x + n;
end
