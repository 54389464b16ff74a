function r = shadow(a, plus1)
  if nargin < 2
    r = plus1(a);
  else
    r = a + plus1;
  end
end
