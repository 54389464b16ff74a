function r = whoin(a, b)
  if nargin > 1
    c = a + b;
  end
  r = strjoin(sort(who)', ',');
end
