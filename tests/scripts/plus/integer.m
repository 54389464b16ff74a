% Integer results: exact result, rounded half away from zero, saturated.
uint8(200) + 1.6
int8(127) + true
int8(100) .* 2
int16(3) .* 0.5
int32(7) ./ int32(2)
int8(0 - 128) ./ int8(0 - 1)
uint8(5) ./ 0
int8(5) + NaN
uint8(3) - 5
int64(2^53) + 1
int64(2^63) + 1
int8(7) + 'a'
(int64(2^53) + 1) ./ int64(2)
int64(5) ./ 0
int32(0 - 7) ./ int32(2)
int8(0 - 3) .* 0.5
int8(0) ./ int8(0)
uint64(2^64) - 1
int8([100 50]) + int8([100 (0 - 100)])
int8([1 2 3]) + [0.5 0.5 0.5]
try, int8(1) + int16(1), catch err, disp(err), end
try, int8(1) + single(1), catch err, disp(err), end
try, int8(1) + 1i, catch err, disp(err), end
