% median: one table of {A, options, expected} rows per element family, the rulings on infinite
% middles and on slices of equal elements, the working dimension, empties and the refusals.
nz = -0;
omit = {'omitnan'};
doubles = {
  [3 1 2], {}, 2;
  [4 1 3 2], {}, 2.5;
  [1 NaN 3], {}, NaN;
  [1 NaN 3], omit, 2;
  [1 2; 3 4], {'all'}, 2.5;
  [1 2; 3 4], {}, [2 3];
  [1 2; 3 4], {2}, [1.5; 3.5];
  [NaN NaN], omit, NaN;
  [5 NaN], omit, 5;
  [1 NaN 2 NaN], omit, 1.5;
  [NaN 1 2 3], omit, 2;
  NaN, omit, NaN;
  [1e308 1.5e308], {}, 1.25e308;
  [-1.5e308 1.5e308], {}, 0;
  [Inf Inf], {}, Inf;
  [-Inf -Inf], {}, -Inf;
  [-Inf 1], {}, -Inf;
  [1 Inf], {}, Inf;
  [-Inf Inf], {}, NaN;
  [], {}, NaN;
  zeros(1, 0), {}, NaN;
  7, {}, 7;
  [nz 5 nz], {}, nz;
  [3 1 NaN; 2 5 4], {2, 'omitnan'}, [2; 4];
  [3 1 NaN; 2 5 4], {2, 'includenan'}, [NaN; 4];
  single([1 2]), {}, single(1.5);
  single([16777216 16777218]), {}, single(16777216);
  single([2 NaN 1]), omit, single(1.5);
};
run_median('double', doubles);
integers = {
  int8([-128 127]), {}, int8(-1);
  uint8([10 20 30 40]), {}, uint8(25);
  int16([7 1 7 1]), {}, int16(4);
  int16([3 1 2]), {}, int16(2);
  int32([-2147483648 2147483647]), {}, int32(-1);
  uint32([1 3]), {}, uint32(2);
  uint16([0 1]), {}, uint16(0);
  int64([-5 -4 -3 -2]), {}, int64(-4);
  [intmax('uint64') - 1, intmax('uint64')], {}, intmax('uint64');
  [intmin('int64'), intmax('int64')], {}, int64(-1);
  int8([-3 0]), {}, int8(-2);
  int16([1 2; 3 4]), {'all'}, int16(3);
  int16([1 2; 3 4]), {}, int16([2 3]);
  int16([1 2; 3 4]), {2}, int16([2; 4]);
  int8([5 1 3]), omit, int8(3);
  uint8([0 255]), {}, uint8(127);
  uint8([1 255]), {}, uint8(128);
  uint8([254 255]), {}, uint8(255);
  uint8([0 3]), {}, uint8(1);
  uint8([1 4]), {}, uint8(3);
  uint8([]), {}, uint8(0);
  int32(zeros(3, 0)), {2}, int32(zeros(3, 1));
  uint8(zeros(0, 3)), {2}, uint8(zeros(0, 1));
  int16(zeros(3, 0)), {1}, int16(zeros(1, 0));
};
run_median('integer', integers);
texts = {
  'azm', {}, 'm';
  'ab', {}, 'b';
  'ac', {}, 'b';
  '', {}, '';
  char(zeros(0, 3)), {1}, '';
  'ab', {1}, 'ab';
  [true false true], {}, true;
  [true false], {}, true;
  [false false true], {}, false;
  [true true false false], {}, true;
  [true false false false], {}, false;
  logical([]), {}, false;
  [true false true], {1}, [true false true];
};
run_median('text', texts);
complexes = {
  [1+5i, complex(2, 0), 1+1i], {}, 1+5i;
  [1+1i, 3+3i], {}, 2+2i;
  [complex(2, 0), -1+100i], {}, 0.5+50i;
  [1, complex(2, NaN), 3], {}, complex(NaN, 0);
  [1, complex(2, NaN), 3], omit, complex(2, 0);
  [complex(NaN, 0), 1, 3], omit, complex(2, 0);
  [complex(1, 0), complex(Inf, 0)], {}, complex(Inf, 0);
  [complex(-Inf, 0), complex(Inf, 0)], {}, complex(NaN, 0);
  [complex(NaN, 1), complex(NaN, 2)], omit, complex(NaN, 0);
  single([1+1i, 3+3i]), {}, single(2+2i);
  complex(zeros(0, 2)), {}, complex(NaN, 0);
};
run_median('complex', complexes);
% Shapes and working dimensions.
shapes = {
  'median(ones(3, 4))', [1 4];
  'median(ones(3, 4), 2)', [3 1];
  'median(ones(1, 1, 5))', [1 1 1];
  'median(ones(3, 4), 5)', [3 4];
  'median(1:4, 1)', [1 4];
  'median(zeros(2, 0, 3), 2)', [2 1 3];
  'median(zeros(0, 3), 1)', [0 3];
  'median(zeros(0, 3), 2)', [0 1];
  'median(reshape(1:24, 2, 3, 4), 2)', [2 1 4];
  'median(ones(3, 4), ''ALL'')', [1 1];
  'median(ones(3, 4), ''a'')', [1 1];
  'median(ones(3, 4), '''', ''omitnan'')', [1 1];
  'median(ones(3, 4), ''all'', ''OMITNAN'')', [1 1];
  'median(ones(3, 4), 2.0)', [3 1];
  'median(ones(3, 4), true)', [1 4];
};
for r = 1:size(shapes, 1)
  fprintf('%s: %s\n', shapes{r, 1}, mat2str(size(eval(shapes{r, 1}))));
end
fprintf('3-d along 2: %d\n', double(isequal(median(reshape(1:24, 2, 3, 4), 2), reshape([3 4 9 10 15 16 21 22], 2, 1, 4))));
fprintf('option words: %d %d %d %d\n', double(isnan(median([1 NaN 3], 'i'))), median([1 NaN 3], 'o'), ...
  median([1 NaN 3], 'omitm'), median([1 NaN 3], ''));
% A slice of equal elements is linear: a million zeros.
fprintf('zeros: %d\n', median(zeros(1, 1e6)));
fprintf('ones and twos: %d\n', median([ones(1, 500000), 2 * ones(1, 500001)]));
% Above 1000 elements the slices go in parallel; the results are those of each slice alone.
A = reshape(mod((1:3003) * 7919, 1009), 3, 1001);
M = median(A, 1);
ok = true;
for c = 1:1001
  s = sort(A(:, c));
  ok = ok && M(c) == s(2);
end
fprintf('parallel columns: %d\n', double(ok));
calls = {
  'median()';
  'median(1, 2, ''omitnan'', 4)';
  '[a, b] = median(1)';
  'median({1})';
  'median(struct())';
  'median("a")';
  'median(sparse(1))';
  'median([1 2], [1 2])';
  'median([1 2], [1 2], ''bad'')';
  'median([1 2], 0, ''bad'')';
  'median([1 2], [])';
  'median([1 2], 0)';
  'median([1 2], 1.5)';
  'median([1 2], ''nan'')';
  'median([1 2], ''All'', ''omitnan'')';
  'median([1 2], 1, 2)';
  'median([1 2], 1, ''all'')';
};
check_errors(calls);
