% bitand, bitor and bitxor from the language: values, the operand rules, ASSUMEDTYPE and shapes.
cases = {
  'and uint8', @() bitand(uint8(12), uint8(10))
  'or uint8', @() bitor(uint8(12), uint8(10))
  'xor uint8', @() bitxor(uint8(12), uint8(10))
  'and doubles', @() bitand(5, 3)
  'and int8 double', @() bitand(int8(-3), 6)
  'and double int8', @() bitand(6, int8(-3))
  'xor int32', @() bitxor(int32(-1), 0)
  'and -1 1', @() bitand(-1, 1)
  'and -1 1 int64', @() bitand(-1, 1, 'int64')
  'xor -1 -2 int8', @() bitxor(-1, -2, 'int8')
  'and -1 -2 int8', @() bitand(-1, -2, 'int8')
  'or int8 -0', @() bitor(int8(5), -0)
  'and uint64 top', @() double(bitand(intmax('uint64'), 2^64 - 2048) == uint64(2^64 - 2048))
  'or uint64 2^64', @() bitor(uint64(1), 2^64)
  'and int8 0.5', @() bitand(int8(1), 0.5)
  'and int8 NaN', @() bitand(int8(1), NaN)
  'and int8 row, double row', @() bitand(int8([1 2 3]), [1 2 3])
  'and int8 row, double scalar', @() bitand(int8([1 2 3]), 1)
  'and int8 int16', @() bitand(int8(1), int16(1))
  'and logical int8', @() bitand(true, int8(1))
  'and logical logical', @() bitand(true, true)
  'and logical double', @() bitand(true, 1)
  'and char', @() bitand('a', 1)
  'and char int8', @() bitand('a', 1, 'int8')
  'and single', @() bitand(single(1), single(1))
  'or single', @() bitor(single(1), single(1))
  'and single int8', @() bitand(single(1), single(1), 'int8')
  'and int8 int16 name', @() bitand(int8(1), 3, 'int16')
  'and int8 int8 name', @() bitand(int8(1), 3, 'int8')
  'and string name', @() bitand(int8(1), 3, "int8")
  'and double name', @() bitand(1, 3, 'double')
  'and INT8 name', @() bitand(1, 3, 'INT8')
  'and empty name', @() bitand(1, 3, '')
  'and numeric name', @() bitand(1, 3, 8)
  'and row column', @() bitand(int8([7 7 7]), int8([1; 2]))
  'and 1x2 1x3', @() bitand(int8([1 2]), int8([1 2 3]))
  'and 0x3 scalar', @() bitand(int8(zeros(0, 3)), int8(1))
  'and empty 0.5', @() bitand(int8([]), 0.5)
  'and pages', @() bitxor(uint16(ones(2, 2, 2)), uint16([1 2]))
  'and one input', @() bitand(1)
  'and four inputs', @() bitand(1, 2, 'int8', 4)
};
for k = 1:size(cases, 1)
  attempt(cases{k, 1}, cases{k, 2});
end
try
  [a, b] = bitand(1, 2);
catch err
  disp(err);
end
% A refused element in a loop that runs on the thread team fails like on a small array, and
% the session goes on.
big = int8(ones(400, 400));
attempt('and 400x400 0.5', @() bitand(big, 0.5));
attempt('and 4x4 0.5', @() bitand(big(1:4, 1:4), 0.5));
attempt('and 400x400 after the failure', @() sum(bitand(big, 3), 'all'));
