% diff: orders, dimensions, the continuation along the remaining row, empty shapes, classes,
% exact saturated integer differences and the messages.
B = [1 3 2; 4 2 5; 6 1 4];
cases = {
  'diff(B)', [3 -1 3; 2 -1 -1];
  'diff(B, 1, 2)', [2 -1; -2 3; -5 3];
  'diff(B, 3)', [1 -4];
  'diff(B, 4)', -5;
  'diff(B, 5)', zeros(0, 0);
  'diff(B, 3, 1)', zeros(0, 3);
  'diff(B, [])', [3 -1 3; 2 -1 -1];
  'diff(B, [], 2)', [2 -1; -2 3; -5 3];
  'diff(B, 2, 2)', [-3; 5; 8];
  'diff([1 3 6 10])', [2 3 4];
  'diff([1; 3; 6; 10], 2)', [1; 1];
  'diff([1 3 6 10], 3)', 0;
  'diff(7)', zeros(0, 0);
  'diff(7, 3)', zeros(0, 0);
  'diff(7, 1, 1)', zeros(0, 0);
  'diff(7, 1, 2)', zeros(0, 0);
  'diff([1 2 3], 5)', zeros(0, 0);
  'diff([1; 2; 3], 3, 1)', zeros(0, 0);
  'diff([1 2 3], 1, 1)', zeros(0, 3);
  'diff([1; 2; 3], 1, 2)', zeros(3, 0);
  'diff([1; 2; 3], 3)', zeros(0, 0);
  'diff([1; 2; 3], 2)', 0;
  'diff(zeros(0, 0))', zeros(0, 0);
  'diff(zeros(1, 0))', zeros(0, 0);
  'diff(zeros(0, 1))', zeros(0, 0);
  'diff(zeros(0, 5))', zeros(0, 5);
  'diff(zeros(0, 2))', zeros(0, 2);
  'diff(zeros(0, 2), 1)', zeros(0, 0);
  'diff(zeros(0, 5), 1)', zeros(0, 0);
  'diff(int8([100 -100]))', int8(-128);
  'diff(uint8([5 3]))', uint8(0);
  'diff(int16([-32768 32767]))', int16(32767);
  'diff(int64([-9223372036854775807 9223372036854775807]))', int64(9223372036854775807);
  'diff(uint64([18446744073709551615 0]), 1, 2)', uint64(0);
  'diff(int8([100 -100 100]), 2)', int8(127);
  'diff(''abc'')', [1 1];
  'diff([true false true])', [-1 1];
  'diff([1+2i, 4-1i])', 3-3i;
  'diff(single([1 2.5]))', single(1.5);
  'diff(single([1+1i 2]))', single(1-1i);
  'diff([1 Inf Inf])', [Inf NaN];
  'diff(B(:, [1 3]))', [3 3; 2 -1];
};
check_cases(cases);
check_errors({'diff(magic(3), 1.5)', 'diff(magic(3), 0)', 'diff(magic(3), 1, [])', 'diff(magic(3), 1, 0)', 'diff(5, 1, 3)', 'diff(magic(3), 1, 3)', ...
              'diff(ones(2, 2, 2))', 'diff({1 2})', 'diff("ab")', 'diff(sparse(1))', 'diff()', 'diff(magic(3), 1, 2, 3)', ...
              '[a, b] = diff(magic(3))'});
