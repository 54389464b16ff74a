% isapprox: the element test over a table of (a, b, reltol, abstol, expected), the same rows
% through dense, broadcast and sparse layouts, the levels and options, shapes and refusals.
rows = {
  % a, b, reltol, abstol, expected
  1, 1, 0, 0, true
  0, -0, 0, 0, true
  1, 1.5, 0, 0.5, true
  1, 1.6, 0, 0.5, false
  10, 11, 0.1, 0, true
  0, 1e-300, 0.1, 0, false
  1e-310, 2e-310, 0.6, 0, true
  1e-310, 2e-310, 0.4, 0, false
  realmax, -realmax, 0.5, 0, false
  Inf, Inf, 0, 0, true
  Inf, -Inf, 0.5, 0, false
  Inf, 1e308, 0.5, 0, false
  Inf, 0, 0.9, 1, false
  NaN, NaN, 0.5, 1, false
  NaN, 1, 0.5, 1, false
  int8(-128), int8(127), 0, 254, false
  int8(-128), int8(127), 0, 255, true
  int8(-1), uint8(255), 0.5, 0, false
  int16(300), 300, 0, 0, true
  uint64(2^53), 2^53, 0, 0, true
  int64(-2^53), -2^53, 0, 0, true
  intmax('int32'), double(intmax('int32')), 0, 0, true
  intmin('int32'), -2147483647, 0, 0.5, false
  single(1), 1 + 1e-7, 5e-7, 5e-7, true
  single(0.1), 0.1, 1e-15, 1e-15, false
  3 + 1i, 3, 0, 1, true
  3 + 1i, 3, 0.1, 0, false
  3 + 4i, 5, 0, 0, false
  complex(3, 0), 3, 0, 0, true
  complex(Inf, 1), complex(Inf, 1), 0, 0, true
  complex(1, Inf), 1, 0.5, 1, false
  complex(1, NaN), complex(1, NaN), 0.5, 1, false
  single(1 + 2i), 1 + 2i, 0, 0, true
};
ok = true;
for k = 1:size(rows, 1)
  [a, b, r, t, expected] = rows{k, :};
  got = isapprox(a, b, 'RelativeTolerance', r, 'AbsoluteTolerance', t);
  swapped = isapprox(b, a, 'RelativeTolerance', r, 'AbsoluteTolerance', t);
  % The same pair inside arrays that broadcast, in both orders.
  grid = isapprox(repmat(a, 3, 1), repmat(b, 1, 4), 'RelativeTolerance', r, 'AbsoluteTolerance', t);
  if got ~= expected || swapped ~= expected || ~isequal(grid, repmat(expected, 3, 4))
    ok = false;
    fprintf('row %d: got %d, swapped %d\n', k, got, swapped);
  end
  % Sparse layouts for the classes that can be sparse.
  if (isfloat(a) || islogical(a)) && (isfloat(b) || islogical(b)) && ~isa(a, 'single') && ~isa(b, 'single')
    s = isapprox(sparse(a), b, 'RelativeTolerance', r, 'AbsoluteTolerance', t);
    s2 = isapprox(a, sparse(b), 'RelativeTolerance', r, 'AbsoluteTolerance', t);
    s3 = isapprox(sparse([a 0; 0 a]), sparse([b 0; 0 b]), 'RelativeTolerance', r, 'AbsoluteTolerance', t);
    if ~issparse(s) || full(s) ~= expected || full(s2) ~= expected || ~isequal(full(s3), logical([expected 1; 1 expected]))
      ok = false;
      fprintf('sparse row %d\n', k);
    end
  end
end
disp(ok)
% Defaults and levels
disp([isapprox(1, 1 + 1e-16), isapprox(1, 1 + 1e-7), isapprox(single(1), 1 + 1e-7), ...
      isapprox(1, 1 + 1e-9, 'loose'), isapprox(1, 1 + 1e-9, 'TIGHT'), isapprox(1, 1 + 1e-9, "t"), ...
      isapprox(1, 1.005, 'veryloose'), isapprox(single(1), single(1.005), 'veryloose')])
disp([isapprox(1, 1.5, 'AbsoluteTolerance', 0.5), isapprox(1, 1.6, 'AbsoluteTolerance', 0.5), ...
      isapprox(10, 11, 'rel', 0.1), isapprox(10, 11, 'relativetolerance', 0.1, 'relativetolerance', 1e-6), ...
      isapprox(1, 1.5, 'abs', int8(1)), isapprox(1, 2, 'rel', false, 'abs', 1)])
% Shapes and classes of the result
r = isapprox([1 2 3], [1; 2; 3; 4]);
disp([class(r) ' ' mat2str(size(r)) ' ' mat2str(r)])
disp(mat2str(size(isapprox(zeros(1, 0), 1))))
disp(mat2str(size(isapprox(ones(2, 1, 3), ones(2, 1)))))
r = isapprox(sparse([1 0; 0 NaN]), sparse([1 0; 0 NaN]));
disp([class(r) ' ' num2str(issparse(r)) ' ' num2str(nnz(r))])
r = isapprox(sparse([1 2 3]), sparse([1; 2; 3; 4]));
disp([num2str(issparse(r)) ' ' mat2str(size(r)) ' ' mat2str(full(r))])
disp(mat2str(size(isapprox(sparse(zeros(0, 3)), [1 2 3]))))
disp([issparse(isapprox(sparse(1), 1)), issparse(isapprox(1, sparse(1))), full(isapprox(sparse(true), 1)), full(isapprox(true, sparse(0), 'abs', 1)), full(isapprox(sparse(true), false, 'abs', 0.5))])
% Strided operands and the parallel path agree with the serial one.
x = reshape(1:60000, 200, 300);
y = x + (mod(x, 7) == 0) * 1e-3;
big = isapprox(x, y, 'AbsoluteTolerance', 1e-6);
small = false(size(x));
for c = 1:300
  small(:, c) = isapprox(x(:, c), y(:, c), 'AbsoluteTolerance', 1e-6);
end
disp([isequal(big, small), isequal(isapprox(x(1:2:end, 1:3:end), y(1:2:end, 1:3:end), 'abs', 1e-6), small(1:2:end, 1:3:end)), ...
      isequal(isapprox(x(:, 1), y(1, :), 'abs', 1e-6), x(:, 1) == y(1, :))])
failing = {@() isapprox('a', 'a'), @() isapprox(true, 1), @() isapprox({1}, 1), ...
  @() isapprox(1, 2, 'very'), @() isapprox(1, 2, ''), @() isapprox(1, 2, 'medium'), @() isapprox(1, 2, 5), ...
  @() isapprox(1, 2, ['ab'; 'cd']), ...
  @() isapprox(1, 2, 'RelativeTolerance', 1), @() isapprox(1, 2, 'rel', [0.1 0.2]), @() isapprox(1, 2, 'rel', NaN), ...
  @() isapprox(1, 2, 'AbsoluteTolerance', -1), @() isapprox(1, 2, 'abs', Inf), ...
  @() isapprox(1, 2, 'RelTol', 1), @() isapprox(1, 2, 'tight', 'relativetolerance', 1e-3), ...
  @() isapprox(int64(1e17), 1), @() isapprox(1, uint64(2)^53 + 2), @() isapprox(int64(-2)^53 - 2, 1), ...
  @() isapprox(ones(2, 3), ones(3, 2)), @() isapprox(1), @() isapprox(sparse(1), int8(1)), ...
  @() isapprox(sparse(1), 'a'), @() isapprox(sparse(1), ones(2, 2, 2)), @() isapprox(sparse(ones(2, 3)), sparse(ones(3, 2)))};
for k = 1:numel(failing)
  try
    failing{k}();
    fprintf('%s: no error\n', func2str(failing{k}));
  catch err
    fprintf('%s: %s\n', func2str(failing{k}), err);
  end
end
try
  [a, b] = isapprox(1, 1);
catch err
  disp(err)
end
