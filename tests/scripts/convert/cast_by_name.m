% cast by class name and with 'like'.
a = cast(2.5, 'int16')
b = cast([300 0-1], 'uint8')
c = cast(int8(5), 'like', 1.5)
d = cast([0 2 NaN], 'logical')
e = cast(65, 'char')
f = cast(int32(7), "double")
cast(1, 'Double')
