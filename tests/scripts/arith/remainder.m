% mod and rem: signs, the tolerance, special values, integer classes, char and logical operands,
% implicit expansion and the refused operands. Each row: expression, expected value, class.
cases = {
  'mod(5, 3)',  '2', 'double';   'mod(-5, 3)',  '1', 'double'
  'mod(5, -3)', '-1', 'double';  'mod(-5, -3)', '-2', 'double'
  'rem(5, 3)',  '2', 'double';   'rem(-5, 3)',  '-2', 'double'
  'rem(5, -3)', '2', 'double';   'rem(-5, -3)', '-2', 'double'
  'mod(0.3, 0.1)', '0', 'double'; 'mod(1, 0.1)', '0', 'double'
  'rem(0.3, 0.1)', '0', 'double'; 'mod(1e17, 0.3)', '0', 'double'
  'mod(10, 0.3)', '0.09999999999999964', 'double'
  'mod(single(0.3), single(0.1))', 'single(7.4505806e-09)', 'single'
  'mod(7, 0)', '7', 'double';    'rem(7, 0)', 'NaN', 'double'
  'mod(Inf, 0)', 'Inf', 'double'; 'mod(-3, Inf)', 'Inf', 'double'
  'rem(-3, Inf)', '-3', 'double'; 'mod(Inf, 3)', 'NaN', 'double'
  'mod(-0, 0)', '-0', 'double';  'mod(-4, 2)', '-0', 'double'
  'mod(1e300, 1e-300)', '0', 'double'
  'mod(int8(-7), int8(3))', '2', 'int8';   'mod(int8(7), int8(-3))', '-2', 'int8'
  'rem(int8(-7), int8(3))', '-1', 'int8';  'mod(int16(-5), int16(0))', '-5', 'int16'
  'rem(int16(-5), int16(0))', '0', 'int16'
  'mod(int32(-2147483648), int32(-1))', '0', 'int32'
  'rem(int32(-2147483648), int32(-1))', '0', 'int32'
  'mod(uint64(18446744073709551615), uint64(10))', '5', 'uint64'
  'mod(int8(-5), Inf)', '127', 'int8';     'rem(int8(-7), 2.5)', '-2', 'int8'
  'mod(''a'', ''0'')', '1', 'double';      'mod(true, false)', '1', 'double'
  'rem(true, false)', '0', 'double';       'rem(''a'', false)', 'NaN', 'double'
  'rem(single(5), ''a'')', 'single(5)', 'single'
  'sum(mod(1:20000, 7))', '59998', 'double'
};
for k = 1:size(cases, 1)
  got = eval(cases{k, 1});
  want = eval(cases{k, 2});
  same = strcmp(class(got), cases{k, 3}) && (got == want || (isnan(got) && isnan(want)));
  % Zeros must carry the expected sign.
  if same && got == 0
    same = 1 ./ double(got) == 1 ./ double(want);
  end
  if ~same
    fprintf('%s gives %s (%s), expected %s (%s)\n', cases{k, 1}, sprintf('%.17g', double(got)), class(got), cases{k, 2}, cases{k, 3});
  end
end
disp(mod([7; -7; 0], [3 -3]))
% Refused operands and argument counts.
try, mod(int8(1), int16(2)), catch err, disp(err), end
try, mod(single(1), int8(1)), catch err, disp(err), end
try, rem(1i, 2), catch err, disp(err), end
try, mod(sparse(1), 2), catch err, disp(err), end
try, mod([1 2 3], [1 2]), catch err, disp(err), end
try, mod({1}, 2), catch err, disp(err), end
try, mod(1), catch err, disp(err), end
try, mod(1, 2, 3), catch err, disp(err), end
help mod
