% bitget and bitshift from the language: positions and counts of every kind, the checks in
% their order, shapes, and results that keep X's class.
cases = {
  'get int8 -128 8', @() bitget(int8(-128), 8)
  'get int8 -128 7', @() bitget(int8(-128), 7)
  'get int8 0', @() bitget(int8(5), 0)
  'get int8 9', @() bitget(int8(5), 9)
  'get int8 -1', @() bitget(int8(5), -1)
  'get int64 count 2^32+1', @() bitget(int8(5), int64(4294967297))
  'get Inf', @() bitget(int8(5), Inf)
  'get 2.5', @() bitget(int8(5), 2.5)
  'get NaN', @() bitget(int8(5), NaN)
  'get double 64', @() bitget(5, 64)
  'get double 65', @() bitget(5, 65)
  'get double 1:3', @() bitget(5, 1:3)
  'get -1', @() bitget(-1, 1)
  'get -1 int8', @() bitget(-1, 1, 'int8')
  'get 0.5 0', @() bitget(0.5, 0)
  'shift int8 64 1', @() bitshift(int8(64), 1)
  'shift int8 -7 -1', @() bitshift(int8(-7), -1)
  'shift int8 -8 -100', @() bitshift(int8(-8), -100)
  'shift int8 by int64 2^32+1', @() bitshift(int8(5), int64(4294967297))
  'shift int8 Inf', @() bitshift(int8(5), Inf)
  'shift int8 -5 -Inf', @() bitshift(int8(-5), -Inf)
  'shift uint8 255 -1', @() bitshift(uint8(255), -1)
  'shift uint8 255 8', @() bitshift(uint8(255), 8)
  'shift uint16 3 2', @() bitshift(uint16(3), 2)
  'shift int32 2^30 1', @() bitshift(int32(2^30), 1)
  'shift 1 63', @() bitshift(1, 63)
  'shift 1 63 int64', @() bitshift(1, 63, 'int64')
  'shift int8 3 uint64 2', @() bitshift(int8(3), uint64(2))
  'shift 1 1:5 int8', @() bitshift(1, 1:5, 'int8')
  'shift 1 1.5', @() bitshift(1, 1.5)
  'get single', @() bitget(single(5), 'a')
  'get char', @() bitget('a', 1)
  'shift logical', @() bitshift(true, 1)
  'get char N', @() bitget(int8(5), 'a')
  'get logical N', @() bitshift(int8(5), true)
  'get int16 name', @() bitget(int8(5), 1, 'int16')
  'get double name', @() bitget(int8(5), 1, 'double')
  'get name before shape', @() bitget(int8([1 2 3]), [1 2], 'int16')
  'shift column row', @() bitshift(int16([1; 2; 3]), 0:3)
  'shift 2x3 2x4', @() bitshift(int8(ones(2, 3)), ones(2, 4))
  'shift 2x3 2x3x4', @() bitshift(int8(ones(2, 3)), ones(2, 3, 4))
  'get 0x3 9', @() bitget(int8(zeros(0, 3)), 9)
  'get one input', @() bitget(1)
  'shift four inputs', @() bitshift(1, 1, 'int8', 1)
};
for k = 1:size(cases, 1)
  attempt(cases{k, 1}, cases{k, 2});
end
try
  [a, b] = bitshift(1, 2);
catch err
  disp(err);
end
% Column against row and pages against one count each, on the thread team, against the same
% elements worked out one at a time.
x = int32((1:330)' * 1000);
n = mod(0:309, 41) - 20;
y = bitshift(x, n);
z = zeros(330, 310, 'int32');
for j = 1:310
  z(:, j) = bitshift(x, n(j));
end
fprintf('column against row: %d\n', double(isequal(y, z)));
v = uint16(reshape(mod(1:240000, 65536), 400, 300, 2));
w = bitget(v, reshape([3 16], 1, 1, 2));
fprintf('pages: %d\n', double(isequal(w(:, :, 1), bitget(v(:, :, 1), 3)) && isequal(w(:, :, 2), bitget(v(:, :, 2), 16))));
p = mod(0:309, 32) + 1;
p(300) = 0;
attempt('get one bad position on the team', @() bitget(x, p));
attempt('get after the failure', @() sum(bitget(x, 4), 'all'));
