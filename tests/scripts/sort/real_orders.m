% Each row: input, options; shows B, I, and 1./B of the one-output call (so -0 and NaN runs
% of the two calls can be compared).
nan = NaN;
cases = {
  [3 nan 1 2], {}
  [3 nan 1 2], {'MissingPlacement', 'first'}
  [3 nan 1 2], {'descend'}
  [3 nan 1 2], {'descend', 'MissingPlacement', 'last'}
  [3 nan 1 2], {'ascend', 'MissingPlacement', 'last'}
  [3 nan 1 2], {'descend', 'MissingPlacement', 'first'}
  [2 1 2 1], {}
  [2 1 2 1], {'descend'}
  [nan 1 nan], {}
  [nan 1 nan], {'descend'}
  [-3 2 3 -1], {'ComparisonMethod', 'abs'}
  [-3 2 3 -1], {'descend', 'ComparisonMethod', 'abs'}
  [-2 1 -1], {'ComparisonMethod', 'abs'}
  [0 -0 1 -0 0], {}
  [0 -0 1 -0 0], {'descend'}
  [-0 nan 0 -1 nan 0], {'MissingPlacement', 'first'}
  [Inf nan -Inf 0], {}
  [Inf nan -Inf 0], {'ComparisonMethod', 'abs'}
  single([3 nan -1 -0 0]), {'descend'}
  single([-3 3 -1 1]), {'descend', 'ComparisonMethod', 'abs'}
};
for k = 1:size(cases, 1)
  x = cases{k, 1};
  opts = cases{k, 2};
  [B, I] = sort(x, opts{:});
  B1 = sort(x, opts{:});
  disp(B); disp(I); disp(1 ./ B1); disp(class(B1));
end
