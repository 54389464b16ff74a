function h = makeh(a, b)
  h = @(x) x + nargin + a;
end
