% filter: the recurrence, initial and final states, working dimensions, classes and refusals.
check('fir', filter([1 1], 1, [1 2 3]), [1 3 5]);
check('iir', filter(1, [1 -1], [1 1 1]), [1 2 3]);
[y, zf] = filter([1 1], 1, [1 2 3], 5);
check('initial state', {y, zf}, {[6 3 5], 3});
check('a(1) divides each sample', filter([1 2], 2, [2 4]), [1 4]);
check('a(1) = 2, b = 1', filter(1, 2, [2 4]), [1 2]);
[y1, z1] = filter([1 1 1], 1, 1);
check('in pieces', {y1, z1, filter([1 1 1], 1, [2 3 4], z1)}, {1, [1; 1], [3 6 9]});
[y, zf] = filter([1 1 1], 1, 5, [1 2]);
check('signal shorter than the states', {y, zf}, {6, [7; 5]});
% Against the difference equation written out, lag by lag (b term, then a term), on random
% data: the same roundings, so the same values.
rng(4); x = randn(1, 60);
shapes = {randn(1, 4), [2 randn(1, 2)]; randn(1, 5), [1 randn(1, 4)]; randn(1, 2), [0.5 randn(1, 5)]; 3, 1.5};
for c = 1:size(shapes, 1)
  b = shapes{c, 1}; a = shapes{c, 2};
  ref = zeros(1, 60);
  for n = 1:60
    s = 0;
    for k = 1:min(n, max(numel(b), numel(a)))
      if k <= numel(b), s = s + b(k) * x(n - k + 1); end
      if k >= 2 && k <= numel(a), s = s - a(k) * ref(n - k + 1); end
    end
    ref(n) = s / a(1) + 0;
  end
  check(sprintf('difference equation %d', c), filter(b, a, x), ref);
end
b = shapes{1, 1}; a = shapes{1, 2};
% States carry a long signal across a split exactly as the whole run.
[ya, za] = filter(b, a, x(1:25)); yb = filter(b, a, x(26:end), za);
check('split run', max(abs([ya yb] - filter(b, a, x))) < 1e-12, true);
fir = zeros(1, 60);
for n = 1:60, for k = 1:4, if n - k + 1 >= 1, fir(n) = fir(n) + b(k) * x(n - k + 1); end, end, end
check('direct convolution', max(abs(filter(b, 1, x) - fir)) < 1e-12, true);
X = [1 2 3; 4 5 6; 7 8 9; 10 11 12];
check('columns', filter([1 1], 1, X), [1 2 3; 5 7 9; 11 13 15; 17 19 21]);
check('rows with dim', filter([1 1], 1, X, [], 2), [1 3 5; 4 9 11; 7 15 17; 10 21 23]);
check('third dimension', filter([1 1], 1, reshape(1:4, 1, 1, 4)), reshape([1 3 5 7], 1, 1, 4));
[y, zf] = filter([1 1], 1, X, [10 20 30]);
check('one state per column', {y(1, :), zf}, {[11 22 33], [10 11 12]});
[y, zf] = filter([1 1], 1, X, 100);
check('one shared state', y(1, :), [101 102 103]);
[y, zf] = filter([1 2 3], 1, ones(5, 3), [], 7);
check('dim beyond x: one sample each', {y, size(zf), zf(:, 1, 1)}, {ones(5, 3), [2 5 3], [2; 3]});
[y, zf] = filter([1 1], 1, zeros(0, 3));
check('empty x', {size(y), size(zf)}, {[0 3], [1 0]});
[y, zf] = filter([1 1], 1, zeros(0, 3), [], 1);
check('empty x along dim 1', {size(y), zf}, {[0 3], zeros(1, 3)});
[y, zf] = filter(2, 4, [1 2]);
check('no states', {y, size(zf)}, {[0.5 1], [0 1]});
% Classes: integers run in their own arithmetic and come back as double.
check('int32 truncates', filter(int32(1), int32(2), int32([3 3])), [1 1]);
check('int8 saturates', filter(int8(100), int8(1), int8([1 2])), [100 127]);
check('int8 saturates each sample', filter(int8(2), int8(1), int8([100 100])), [127 127]);
check('int8 negative limit', filter(int8(-128), int8(-1), int8(1)), 127);
check('uint8 saturates at zero', filter(uint8(1), uint8([1 3]), uint8([1 0])), [1 0]);
check('int64 large', filter(int64(2^62), int64(1), int64([2 -2])), [2^63 -2^63]);
check('logical runs as int8', filter(true, [true true], [true false false]), [1 -1 1]);
check('single', filter(single([1 1]), single(1), single([1 2])), single([1 3]));
check('single with double zi', filter(single([1 1]), single(1), single([1 2]), []), single([1 3]));
check('complex', filter([1 1i], 1, [1 2]), [1 2+1i]);
check('complex a(1) purely imaginary', filter(1, 1i, 1i), 1);
check('NaN a(1) passes', isnan(filter(1, NaN, 1)), true);
errors({'a(1) zero', @() filter(1, [0 1], 1); 'a(1) minus zero', @() filter(1, -0, 1); ...
        'complex zero', @() filter(1, complex(0, 0), 1); 'empty b', @() filter([], 1, 1); ...
        'empty a', @() filter(1, [], 1); 'matrix b', @() filter(ones(2), 1, 1); ...
        'char x', @() filter(1, 1, 'ab'); 'sparse', @() filter(1, 1, sparse(1)); ...
        'dim 0', @() filter(1, 1, 1, [], 0); 'dim 2.5', @() filter(1, 1, 1, [], 2.5); ...
        'dim vector', @() filter(1, 1, 1, [], [1 2]); 'dim text', @() filter(1, 1, 1, [], '1'); ...
        'zi length', @() filter([1 1 1], 1, [1 2], [1 2 3]); 'zi 2x2', @() filter([1 1 1 1 1], 1, ones(3, 1), ones(2)); ...
        'zi with no states', @() filter(1, 1, [1 2], 1); 'two', @() filter(1, 1); ...
        'six', @() filter(1, 1, 1, [], 1, 1)});
try
  [a1, a2, a3] = filter(1, 1, 1);
catch e
  fprintf('three outputs: %s\n', e);
end
