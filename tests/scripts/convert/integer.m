% Rounding halves away from zero, saturation and NaN to 0; the refusal of a cell.
a = int8([0-200 0-0.5 0.5 1.5 2.5 127.5 NaN Inf])
b = uint8([0-1 0-0.4 255.5 300])
c = int64([2^63 0-2^63 2^53])
d = uint64([2^64 0-5])
e = int16(int32([40000 0-40000]))
f = uint16('A')
g = int32(true)
int8({1})
