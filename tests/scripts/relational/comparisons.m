% Comparisons from the language: exact wide integers, NaN and signed zeros, complex parts,
% implicit expansion, char and string operands, and the message for shapes that do not expand.
big = int64(9007199254740992) + 1;
a = big > 9007199254740992
b = big == 9007199254740992
c = uint64(18446744073709551615) > (0 - 1)
negzero = (0 - 1) * 0;
d = [NaN 0 negzero] == [NaN negzero 0]
e = NaN ~= NaN
f = (1 + 5i) < 2
g = (2 + 1i) == (2 + 7i)
h = [1; 2; 3] > [1 2 3]
k = 'abc' < 'abd'
m = "apple" <= "apples"
n = "abc" == 'abc'
p = "b" < {'a', 'c'}
q = [1 2 3] < [1 2]
