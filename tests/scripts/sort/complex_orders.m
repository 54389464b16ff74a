% Each row: input, options; shows B and I of the two-output call and B of the one-output call.
nan = NaN;
cases = {
  [3, 4i, -5, nan + 0i, 2 + 0i], {}
  [3, 4i, -5, nan + 0i, 2 + 0i], {'MissingPlacement', 'first'}
  [3, 4i, -5, nan + 0i, 2 + 0i], {'descend'}
  [3, 4i, -5, nan + 0i, 2 + 0i], {'descend', 'MissingPlacement', 'last'}
  [-1, 1i, 1, -1i], {}
  [-1, 1i, 1, -1i], {'ComparisonMethod', 'abs'}
  [-1, 1i, 1, -1i], {'descend', 'ComparisonMethod', 'abs'}
  [1+2i, 2, 1-3i], {'ComparisonMethod', 'real'}
  [1+2i, 2, 1-3i], {}
  [2-1i, 1+5i, 2-3i, nan + 0i, 1+1i], {'ComparisonMethod', 'real'}
  [-3 1 2] + 0i, {}
  [-3 1 2] + 0i, {'ComparisonMethod', 'real'}
  [2+1i, 2-1i, -2+1i, 1i], {'ComparisonMethod', 'abs'}
  [2+1i, 2-1i, -2+1i, 1i], {'descend', 'ComparisonMethod', 'abs'}
  single([3+4i, 5]), {}
};
for k = 1:size(cases, 1)
  x = cases{k, 1};
  opts = cases{k, 2};
  [B, I] = sort(x, opts{:});
  B1 = sort(x, opts{:});
  disp(B); disp(I); disp(B1);
end
