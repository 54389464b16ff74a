% maxk and mink: one table of {A, {k, options}, B, I} rows per ordering (ties kept out of the
% positions), the shapes along each dimension, the logical round trip and the refusals.
nz = -0;
abs_ = {'ComparisonMethod', 'abs'};
real_ = {'ComparisonMethod', 'real'};
% Integers the double literals cannot hold: 2^53 + 1 and 2^64 - 2.
big = int64(9007199254740992) + 1;
umax = intmax('uint64');
values = {
  [1 4; 3 2; 2 6], {2}, [3 6; 2 4], [2 3; 3 1];
  [3 1 2], {5}, [3 2 1], [1 3 2];
  int8([-128 127 -127 5]), {1}, int8(127), 2;
  [umax - 1, umax], {1}, umax, 2;
  [big - 1, big], {2}, [big, big - 1], [2 1];
  'bca', {3}, 'cba', [2 1 3];
  uint8([200 7]), {1, abs_{:}}, uint8(200), 1;
};
run_cases(@maxk, values);
values_min = {
  [1 4; 3 2; 2 6], {2}, [1 2; 2 4], [1 2; 3 1];
  [NaN 3 1], {3}, [1 3 NaN], [3 2 1];
  [umax, umax - 1], {1}, umax - 1, 2;
  int32([5 -7 0]), {2, real_{:}}, int32([-7 0]), [2 3];
};
run_cases(@mink, values_min);
% int64 and uint64 under 'real' compare their nearest doubles.
double_keys = {
  @maxk, [big - 1, big], {1, real_{:}}, big - 1, 1;
  @mink, [umax, umax - 1], {1, real_{:}}, umax, 1;
  @maxk, [uint64(5), uint64(big), uint64(3)], {2, real_{:}}, [uint64(big), uint64(5)], [2 1];
};
for r = 1:size(double_keys, 1)
  run_cases(double_keys{r, 1}, double_keys(r, 2:end));
end
% Signed magnitudes: the most negative value is the largest, x before -x for mink.
magnitudes = {
  @mink, int8([-128 5 -5 3]), {2, abs_{:}}, int8([3 5]), [4 2];
  @mink, int8([-128 127 -127 5]), {4, abs_{:}}, int8([5 127 -127 -128]), [4 2 3 1];
  @maxk, int8([-128 127 -127 5]), {1, abs_{:}}, int8(-128), 1;
  @maxk, int32([-2147483648 2147483647]), {1, abs_{:}}, int32(-2147483648), 1;
  @mink, int64([-9223372036854775808 9223372036854775807]), {1, abs_{:}}, int64(9223372036854775807), 2;
  @mink, int16([5 -5]), {2, abs_{:}}, int16([5 -5]), [1 2];
  @maxk, int16([5 -5]), {2, abs_{:}}, int16([-5 5]), [2 1];
  @maxk, 'aZ', {1, abs_{:}}, 'a', 1;
};
for r = 1:size(magnitudes, 1)
  run_cases(magnitudes{r, 1}, magnitudes(r, 2:end));
end
% Floating values: NaN last in both directions; under 'abs' the sign bit breaks equal magnitudes.
floats = {
  @maxk, [NaN 3 1], {3}, [3 1 NaN], [2 3 1];
  @mink, [NaN 3 1], {2}, [1 3], [3 2];
  @maxk, [NaN NaN 5], {2}, [5 NaN], [3 1];
  @maxk, [-Inf NaN Inf], {2}, [Inf -Inf], [3 1];
  @mink, [-Inf NaN Inf], {2}, [-Inf Inf], [1 3];
  @maxk, single([2 NaN -1]), {3, real_{:}}, single([2 -1 NaN]), [1 3 2];
  @mink, [-2 2], {1, abs_{:}}, 2, 2;
  @maxk, [2 -2], {1, abs_{:}}, -2, 2;
  @mink, [nz 0], {2, abs_{:}}, [0 nz], [2 1];
  @maxk, [0 nz], {2, abs_{:}}, [nz 0], [2 1];
  @mink, [-Inf Inf 5 NaN], {4, abs_{:}}, [5 Inf -Inf NaN], [3 2 1 4];
  @maxk, [-Inf Inf 5 NaN], {4, abs_{:}}, [-Inf Inf 5 NaN], [1 2 3 4];
  @maxk, single([-4 3 -1]), {2, abs_{:}}, single([-4 3]), [1 2];
};
for r = 1:size(floats, 1)
  run_cases(floats{r, 1}, floats(r, 2:end));
end
% Complex: magnitude then angle ('auto' and 'abs'), or real then imaginary part; NaN parts last.
z = [1+1i, -1-1i, 2, complex(-2, 0), 1i, complex(NaN, 1)];
complexes = {
  @mink, z, {6}, z([5 2 1 3 4 6]), [5 2 1 3 4 6];
  @maxk, z, {6}, z([4 3 1 2 5 6]), [4 3 1 2 5 6];
  @mink, z, {6, abs_{:}}, z([5 2 1 3 4 6]), [5 2 1 3 4 6];
  @mink, z, {6, real_{:}}, z([4 2 5 1 3 6]), [4 2 5 1 3 6];
  @maxk, z, {6, real_{:}}, z([3 1 5 2 4 6]), [3 1 5 2 4 6];
  @mink, [3+4i, complex(5, 0)], {1}, complex(5, 0), 2;
  @maxk, [complex(5, 0), 3+4i], {1}, 3+4i, 2;
  @mink, [complex(-2, 0), complex(-2, nz)], {1}, complex(-2, nz), 2;
  @maxk, [complex(Inf, 0), complex(0, Inf), complex(-Inf, 0), complex(1e308, 1e308)], {4}, ...
    [complex(-Inf, 0), complex(0, Inf), complex(Inf, 0), complex(1e308, 1e308)], [3 2 1 4];
  @maxk, single([complex(1, NaN), 1+1i, 2]), {3}, single([2, 1+1i, complex(1, NaN)]), [3 2 1];
  @mink, [1+2i, 1-3i, complex(1, 0)], {3, real_{:}}, [1-3i, complex(1, 0), 1+2i], [2 3 1];
};
for r = 1:size(complexes, 1)
  run_cases(complexes{r, 1}, complexes(r, 2:end));
end
% Shapes: working dimension, named dimensions, k beyond the slice, k = 0, empties.
A = reshape(1:24, 2, 3, 4);
shapes = {
  'maxk(magic(3), 0)', [0 3];
  'maxk(1:5, 2)', [1 2];
  'maxk((1:5)'', 2)', [2 1];
  'mink(ones(3, 4), 2, 2)', [3 2];
  'maxk(A, 2, 3)', [2 3 2];
  'maxk(A, 2, 2)', [2 2 4];
  'maxk(reshape(1:4, 1, 1, 4), 3)', [1 1 3];
  'maxk(ones(2, 2, 2, 2), 1, 3)', [2 2 1 2];
  'maxk(zeros(0, 3), 2)', [0 3];
  'maxk(zeros(1, 0), 2)', [1 0];
  'maxk(zeros(3, 0), 2, 1)', [2 0];
  'maxk(7, 0)', [0 1];
  'maxk(ones(4, 1), 0, 2)', [4 0];
  'maxk(ones(2, 3), 0, 3)', [2 3];
  'maxk(ones(2, 3), 1, 1e9)', [2 3];
};
for r = 1:size(shapes, 1)
  fprintf('%s: %s\n', shapes{r, 1}, mat2str(size(eval(shapes{r, 1}))));
end
[b, i] = maxk(A, 2, 3);
fprintf('dim 3 values %d, positions %s\n', double(isequal(b, A(:, :, [4 3]))), mat2str(sort(i(:))'));
[b, i] = maxk(ones(2, 3), 2, 3);
fprintf('beyond the array: %d %d %s\n', double(isequal(b, ones(2, 3))), double(isequal(i, ones(2, 3))), class(i));
[b, i] = maxk([true false true], 2);
fprintf('logical: %s %s %s %s\n', class(b), mat2str(double(b)), class(i), mat2str(i));
fprintf('single output: %d\n', double(isequal(maxk([4 9 1 7], 3), [9 7 4])));
fprintf('classes: %s %s %s\n', class(maxk(single([1 2]), 1)), class(maxk(uint64(3), 1)), class(maxk(int8(3), 1)));
fprintf('complex stays complex: %d\n', double(~isreal(mink(complex(1, 0), 1))));
b = maxk([1 2 3], 2, "ComparisonMethod", "real");
fprintf('string options: %s\n', mat2str(b));
b = maxk([1 -3 2], 1, 'ComparisonMethod', 'abs', 99);
fprintf('trailing input ignored: %d\n', b);
fprintf('true as k: %d\n', maxk([4 5], true));
calls = {
  'maxk([1 2])';
  '[a, b, c] = maxk([1 2], 1)';
  'maxk([1 2], -1)';
  'maxk([1 2], 1.5)';
  'maxk([1 2], NaN)';
  'maxk([1 2], [])';
  'maxk([1 2], ''a'')';
  'maxk([1 2], 1i)';
  'maxk([1 2], 2, 0)';
  'maxk([1 2], 2, 1.5)';
  'maxk([1 2], 2, -1)';
  'maxk([1 2], 2, ''ComparisonMethod'')';
  'maxk([1 2], 2, 1, ''ComparisonMethod'')';
  'maxk([1 2], 1, ''comparisonmethod'', ''abs'')';
  'maxk([1 2], 1, ''ComparisonMethod'', ''ABS'')';
  'maxk([1 2], 2, ''ComparisonMethod'', 2)';
  'maxk([1 2], 2, true, ''abs'')';
  'maxk([1 2], 2, [''ab''; ''cd''], ''abs'')';
  'maxk(sparse([1 2]), 1)';
  'maxk(sparse([1 2]), -1)';
  'maxk({1}, 1)';
  'mink(struct(), 1)';
  'maxk(@sin, 1)';
  'maxk(["a" "b"], 1)';
  'mink("a", 1)';
};
check_errors(calls);
