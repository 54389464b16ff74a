% Elementwise &, |, ~ and xor: nonzero is true for every class, the result is logical,
% singleton dimensions expand.
a = [1 0 2 0] & [3 3 0 0]
b = [1 0 2 0] | [3 0 0 0]
c = xor([1 0 2 0], [3 3 0 0])
d = ~[0 1 0 * (0 - 1) Inf]
e = int8([0 3]) | 'a'
f = uint64(18446744073709551615) & int16([0 1])
g = int64(4294967296) & true
h = xor('ab', [0 1])
k = single(2.5) & [true false]
m = ~int16([0 5; 3 0])
n = [1; 0] & [1 1 0]
p = xor(true, [true false; false true])
q = ones(2, 3, 2) & [1 0 1; 0 1 1]
r = and(1, zeros(0, 3))
s = or([1 2], [0 0])
t = not('a')
disp(class(xor(int8(1), uint32(0))))
xor(1, 0)
x = [1 0 2];
x = ~x
