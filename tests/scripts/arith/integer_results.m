% Integer results of minus, times and the divisions: the exact result, rounded half away from
% zero and saturated at the limits of the type; NaN gives 0.
a = uint8(3) - 5
b = int32(0 - 7) ./ 2
c = int8(0 - 128) ./ int8(0 - 1)
d = int16(3) .* 0.5
e = int8([100 0 - 100 0]) ./ 0
f = uint16([5 0]) ./ [0 0]
g = 2 .\ int32([7 0 - 7 5])
h = int16(100) - 'A'
k = int8(0 - 128) - true
m = uint8([10 200]) .* [0.5; 2]
n = int32(5) - [0.5 0.4999 NaN]
big = int64(9007199254740992) + 1;
p = big - 1
q = big ./ 2
r = true ./ uint32([0 2 3])
