% bsxfun: the paths (direct call, equal shapes, empty operands, pages, rows, columns, the outer
% case), the number of calls each makes, classes reaching the function, and the refusals.
show = @(x) disp([class(x) ' ' mat2str(size(x)) ' ' mat2str(double(x))]);
show(bsxfun(@plus, [1; 2; 3], [10 20]))
show(bsxfun(@(a, b) a - b, (1:3)', 10 * (1:4)))
r = bsxfun(@counted, (1:3)', 10 * (1:4)); n = counted([], [], true);
disp([isequal(r, (1:3)' - 10 * (1:4)), n])
cases = {
  % A, B
  (1:3)', 10 * (1:4)          % outer, rows: probe + 3
  (1:4)', 10 * (1:3)          % outer, columns: probe + 3
  (1:3)', 10 * (1:3)          % outer, m = n: probe + 3
  reshape(1:12, 3, 4), [1; 2; 3]   % columns: probe + 4
  [1; 2; 3], reshape(1:12, 3, 4)
  reshape(1:12, 3, 4), 1:4    % rows: probe + 3
  1:4, reshape(1:12, 3, 4)
  5, reshape(1:12, 3, 4)      % scalar: probe + 1
  reshape(1:24, 2, 3, 4), [1 2 3; 4 5 6]   % pages: probe + 4
  reshape(1:6, 2, 1, 3), 1:4  % outer on three pages: probe + 6
  ones(2, 3), reshape(1:8, 2, 1, 4)
  reshape(1:6, 2, 3), reshape(1:6, 2, 3)  % equal: 1
  zeros(1, 0), ones(3, 1)     % empty: 1
};
for k = 1:size(cases, 1)
  [a, b] = cases{k, :};
  r = bsxfun(@counted, a, b);
  n = counted([], [], true);
  fprintf('%s - %s -> %s, %d calls, %d\n', mat2str(size(a)), mat2str(size(b)), mat2str(size(r)), n, double(isequal(r, a - b)));
end
% Classes reach the function as they are.
bsxfun(@classes_of, int8(ones(3, 4)), complex([1 2 3 4], 0));
bsxfun(@classes_of, 'abc', int8([1; 2; 3]));
r = bsxfun(@(a, b) a .* (double(b) > 0), [NaN -0 1], int8([1; 2]));
disp([isnan(r(1, 1)), 1 / r(2, 2) < 0])
r = bsxfun(@(a, b) [a + b, 0], (1:3)', 10 * (1:4));
show(r)
show(bsxfun(@(a, b) a > b, (1:3)', [2 2]))
failing = {@() bsxfun(@plus, ones(2, 3), ones(3, 2)), @() bsxfun(@(a, b) a, ones(2, 3), ones(3, 2)), ...
  @() bsxfun('plus', 1, 2), @() bsxfun(@plus, {1}, 2), @() bsxfun(@plus, "a", 2), @() bsxfun(@plus, sparse(1), 2), ...
  @() bsxfun(@(a, b) {a}, (1:3)', 1:4), @() bsxfun(@(a, b) struct('a', a), (1:3)', 1:4), ...
  @() bsxfun(@(a, b) a(1), (1:3)', 1:4), @() bsxfun(@(a, b) single(a) + (numel(a) > 1), (1:3)', 1:4), ...
  @() bsxfun(@plus, 1), @() bsxfun(@plus, 1, 2, 3)};
for k = 1:numel(failing)
  try
    failing{k}();
    fprintf('%s: no error\n', func2str(failing{k}));
  catch err
    fprintf('%s: %s\n', func2str(failing{k}), err);
  end
end
try
  [p, q] = bsxfun(@plus, 1, 2);
catch err
  disp(err)
end
