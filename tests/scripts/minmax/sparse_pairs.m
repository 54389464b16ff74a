% max(A, B) and min(A, B) with a sparse operand: rows {function, A, B, options, expected, nnz}
% with the result's class, sparsity, size, values and stored count; every row is also run on
% full() copies, which must give the same values. Then results far larger than their entries,
% and the refusals.
inc = {'includenan'};
abs_ = {'ComparisonMethod', 'abs'};
real_ = {'ComparisonMethod', 'real'};
S = sparse([1 0; 0 -3]);
cases = {
  @max, S, 0, {}, sparse([1 0; 0 0]), 1;
  @min, S, 0, {}, sparse([0 0; 0 -3]), 1;
  @max, 0, S, {}, sparse([1 0; 0 0]), 1;
  @max, sparse([NaN 0]), sparse([1 0]), {}, sparse([1 0]), 1;
  @max, sparse([NaN 0]), sparse([1 0]), inc, sparse([NaN 0]), 1;
  @min, sparse([0 NaN]), sparse([0 0]), inc, sparse([0 NaN]), 1;
  @max, sparse([1; 0; 2]), sparse([0 5]), {}, sparse([1 5; 0 5; 2 5]), 5;
  @max, sparse(2, 2), 3, {}, sparse([3 3; 3 3]), 4;
  @min, sparse([NaN 0]), sparse([4 0; 0 -1]), inc, sparse([NaN 0; NaN -1]), 3;
  @max, [-1; 2], sparse([0 3; 0 0]), {}, sparse([0 3; 2 2]), 3;
  @min, sparse([-5 0; 0 7]), [1 -2], {}, sparse([-5 -2; 0 -2]), 3;
  @max, sparse([0 0; 4 0]), [1 -3; 2 0], {}, sparse([1 0; 4 0]), 2;
  @min, sparse(single([-1 2])), [0.5 -3], {}, sparse(single([-1 -3])), 2;
  @max, sparse([1e-50 0]), sparse(single([0 0])), {}, sparse(single([0 0])), 0;
  @max, sparse(logical([1 0])), sparse(logical([0 0])), {}, sparse(logical([1 0])), 1;
  @min, sparse(logical([1 1 0])), sparse(logical([1 0 1])), {}, sparse(logical([1 0 0])), 1;
  @max, logical([1; 0]), sparse(logical([0 1])), abs_, sparse(logical([1 1; 0 1])), 3;
  @max, sparse(logical([1 0])), [0.5 -1], {}, sparse([1 0]), 1;
  @min, [true true], sparse(single([0.5 -2])), {}, sparse(single([0.5 -2])), 2;
  @max, sparse([1i 0]), 1, {}, sparse([1i 1]), 2;
  @min, -2i, sparse([1 0 -3]), {}, sparse([1 0 -2i]), 2;
  @max, sparse([2 0]), sparse(single([1i 0])), {}, sparse(single(complex([2 0]))), 1;
  @min, sparse([1+5i 0]), sparse([1-2i 0]), real_, sparse([1-2i 0]), 1;
  @max, sparse(-1 + 0i), true, {}, sparse(complex(-1)), 1;
  @max, sparse([-3 1]), 2, abs_, sparse([-3 2]), 2;
  @min, sparse([-3 0]), 3, abs_, sparse([3 0]), 1;
  @max, sparse(zeros(0, 3)), [1 2 3], {}, sparse(zeros(0, 3)), 0;
};
for k = 1:size(cases, 1)
  [fn, a, b, opts, expected, count] = cases{k, :};
  r = fn(a, b, opts{:});
  what = '';
  if ~same_value(r, expected)
    what = [what ' value'];
  end
  if nnz(r) ~= count
    what = [what ' nnz'];
  end
  if ~isequaln(full(r), fn(full(a), full(b), opts{:}))
    what = [what ' full'];
  end
  if isempty(what)
    fprintf('%s %d: ok\n', func2str(fn), k);
  else
    fprintf('%s %d: wrong%s (%s, nnz %d)\n', func2str(fn), k, what, class(r), nnz(r));
    disp(full(r));
  end
end
% A sparse operand far larger than its entries against a scalar stores its entries only.
S = sparse(1e6, 1e6);
S(2, 3) = -4;
R = min(S, 0);
fprintf('min(S, 0): %s %dx%d, nnz %d, R(2,3) = %g\n', class(R), size(R, 1), size(R, 2), nnz(R), full(R(2, 3)));
fprintf('max(S, 0): nnz %d\n', nnz(max(S, 0)));
% A new result may take the arrays of one just released: each of its columns is written anew.
n = 1e6;
R = min(sparse(1:n, 1:n, -(1:n), n, n), 0);
clear R
T = sparse(n, n);
T(5, 7) = -2;
T(n, n) = -1;
T(3, 9) = 6;
[i, j, v] = find(min(T, 0));
disp(full([i j v]));
[i, j, v] = find(max(T, 0));
disp(full([i j v]));
check_errors({
  'max(sparse(1), int8(1))';
  'min(int16(1), sparse(1))';
  'max(sparse(1), ''a'')';
  'min("a", sparse(1))';
  'max(sparse(eye(2)), ones(2, 2, 2))';
  'max(sparse(ones(2, 3)), sparse(ones(3, 2)))';
  'min(sparse(ones(2, 3)), ones(2, 2))';
});
