% Each row: input, options; shows B and I of the two-output call and B of the one-output call.
cases = {
  int8([-128 127 -1 1]), {'ComparisonMethod', 'abs'}
  int8([-128 127 -127 0]), {'ComparisonMethod', 'abs'}
  int8([-128 127 -127 0]), {'descend', 'ComparisonMethod', 'abs'}
  int8([-5 5 -128 127 3]), {'ComparisonMethod', 'abs'}
  int8([3 -3]), {'descend', 'ComparisonMethod', 'abs'}
  int16([-32768 5 -32768 -5]), {'ComparisonMethod', 'abs'}
  int32([5 3 5 1]), {'descend'}
  int64([-9223372036854775807 9223372036854775807 -3]), {'ComparisonMethod', 'abs'}
  uint8([200 3 7]), {'ComparisonMethod', 'abs'}
  uint16([7 65535 0]), {'descend', 'MissingPlacement', 'last'}
  uint64([18446744073709551615 1 0]), {}
  [true false true], {}
  [true false true], {'descend', 'ComparisonMethod', 'abs'}
  'hello', {}
  'bBaA', {'descend'}
  ["b" "" "a" ""], {}
  ["b" "" "a" ""], {'descend', 'MissingPlacement', 'first'}
  ["a" "B" "b" "A"], {'ComparisonMethod', 'real'}
  ["abc" "a" "ab"], {'descend'}
  ["10" "9" "1"], {}
  ["x" "y" "x"], {'descend'}
  ["z" "é" "中"], {}
};
for k = 1:size(cases, 1)
  x = cases{k, 1};
  opts = cases{k, 2};
  [B, I] = sort(x, opts{:});
  disp(B); disp(I); disp(sort(x, opts{:}));
end
% The integer minimum against the largest value of every signed width.
disp(sort(int64([-9223372036854775807-1, 9223372036854775807]), 'ComparisonMethod', 'abs'))
disp(sort(int32([-2147483648, 2147483647]), 'descend', 'ComparisonMethod', 'abs'))
% A slice longer than an insertion run: one output gives the B of two outputs.
x = int8([-1 1 -2 2 -3 3 -4 4 -5 5 -6 6 -7 7 -8 8 -9 9 -10 10]);
[B, I] = sort(x, 'ComparisonMethod', 'abs');
disp(B); disp(sort(x, 'ComparisonMethod', 'abs'));
[B, I] = sort(x, 'descend', 'ComparisonMethod', 'abs');
disp(B); disp(sort(x, 'descend', 'ComparisonMethod', 'abs'));
% Cells of text sort as strings and come back as cells.
[C, I] = sort({'pear', 'apple', 'fig'})
[C, I] = sort({'b', '', 'a'})
