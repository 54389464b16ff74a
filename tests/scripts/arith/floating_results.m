% Floating results: char and logical operands give double, single wins over double, and a
% complex side makes one full complex product or quotient.
a = 'a' - 'b'
b = true .* 3
c = 'A' ./ 2
d = [true true] ./ [2 0]
disp(class('a' .* true))
disp(class(single(2) ./ 4))
disp(class(single(2) .* (1 + 1i)))
e = (1 + 2i) ./ (3 + 4i)
f = (1 + 2i) .* (3 + 4i)
g = 4 .\ (8 - 4i)
h = 1 ./ 0i
k = 2 * (Inf + 0i)
m = (Inf + 1i) ./ 2
p = 16777217 ./ single(5);
disp(class(p))
q = p == 3355443.25
