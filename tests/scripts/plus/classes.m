% Result classes of plus.
x = 'a' + 'b'
class(x)
y = 'A' + single(0.5)
class(y)
class((1 + 2i) + single(1))
z = zeros(0, 3) + true(1, 3)
class(true + true)
true + true
class(int8(1) + 1)
class(single(1) + 1)
class(1 + int16(2))
