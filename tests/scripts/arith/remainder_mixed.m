% mod and rem of an integer class with double, char and logical operands, in either order: the
% result is the integer class. Each row: expression, expected value, class.
cases = {
  'mod(int8(-7), 2.5)', '1', 'int8';         'mod(int8(7), -2.5)', '-1', 'int8'
  'rem(int8(-7), 2.5)', '-2', 'int8';        'rem(int8(7), -2.5)', '2', 'int8'
  'mod(int8(8), 2.7)', '3', 'int8';          'mod(int8(-1), 1000)', '127', 'int8'
  'mod(int8(-5), Inf)', '127', 'int8';       'mod(int8(5), -Inf)', '-128', 'int8'
  'mod(int8(5), NaN)', '0', 'int8';          'rem(int8(5), NaN)', '0', 'int8'
  'mod(int16(-5), 0)', '-5', 'int16';        'rem(int8(-128), -Inf)', '-128', 'int8'
  'mod(int8(-123), 4.1)', '0', 'int8';       'rem(int8(33), 1.1)', '0', 'int8'
  'rem(int8(34), 1.1)', '1', 'int8'
  'mod(-0.5, int8(3))', '3', 'int8';         'mod(2.5, int8(0))', '3', 'int8'
  'mod(Inf, int8(0))', '127', 'int8';        'rem(7.5, int16(2))', '2', 'int16'
  'rem(-5.5, uint8(3))', '0', 'uint8';       'mod(5, uint16(3))', '2', 'uint16'
  'mod(uint8(200), 7)', '4', 'uint8';        'rem(uint32(10), -3)', '1', 'uint32'
  'mod(int32(1000), ''a'')', '30', 'int32';  'rem(''a'', int16(10))', '7', 'int16'
  'rem(int8(-128), true)', '0', 'int8';      'mod(int8(-128), false)', '-128', 'int8'
  'rem(true, int32(5))', '1', 'int32'
  'mod(uint64(18446744073709551615), 10)', '5', 'uint64'
  'rem(uint64(18446744073709551615), 3)', '0', 'uint64'
  'rem(int64(9007199254740992) + 1, 2)', '1', 'int64'
  'rem(int8(100), 1e-307)', '0', 'int8'
};
for k = 1:size(cases, 1)
  got = eval(cases{k, 1});
  want = eval(cases{k, 2});
  if ~strcmp(class(got), cases{k, 3}) || got ~= want
    fprintf('%s gives %s (%s), expected %s (%s)\n', cases{k, 1}, sprintf('%.17g', double(got)), class(got), cases{k, 2}, cases{k, 3});
  end
end
disp(mod(true, int8([0 1 5 127 -1 -3 -128])))
% An n x 1 integer column against a 1 x m double row gives the elements of the equal-sized
% arrays, below and above the parallel threshold.
for n = [1999 2001]
  x = int8(mod((1:n)' * 37, 256) - 128);
  y = [2.5 -3 0 Inf 7];
  full_x = repmat(x, 1, numel(y));
  full_y = repmat(y, n, 1);
  fprintf('%d: %d %d\n', n, double(isequal(mod(x, y), mod(full_x, full_y))), double(isequal(rem(x, y), rem(full_x, full_y))));
end
try, mod(int8(1), single(2)), catch err, disp(err), end
try, rem(int8(1), int16(2)), catch err, disp(err), end
