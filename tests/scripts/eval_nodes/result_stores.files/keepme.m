function r = keepme(x)
  persistent last
  if nargin == 0
    r = last;
    return
  end
  r = x * 2;
  last = r;
end
