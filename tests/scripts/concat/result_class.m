% The class of a concatenation follows its operands.
x = [int8(100) 200]
y = [int32(1) 2.5]
z = ['a' 66]
c = [{1}, 2];
class(c)
size(c)
class([single(1) 2])
class([true 2])
class([true false])
try, ['a' true], catch err, disp(err), end
class([int8(1) 'a'])
[uint8(250) 300 (0 - 5)]
w = [int16(1) int8(2)];
class(w)
