% A reshaped or transposed vector and its source are separate values: a write to either one,
% of any kind, never shows in the other, whichever side is written first.
a = 1:6;
b = reshape(a, 2, 3);
b(1, 1) = 10;
a
b
c = reshape(a, 3, 2);
a(6) = 60;
a
c
r = (1:4)';
t = r';
t(2) = 20;
r'
t
u = r';
r(end + 1) = 5;
u
r'
v = u';
u(:) = 0;
v'
w = reshape(v, 1, 4);
w(2) = [];
v'
w
% A chain of shared headers: each keeps its elements when another is changed.
p = 1:4;
q = p';
s = reshape(q, 2, 2);
q(1) = -1;
s(2, 2) = -4;
p
q'
s
% Other element classes, and the conjugate transpose of complex values (a copy).
x = int16([1 2 3]);
xt = x';
xt(3) = 30;
x
xt'
k = 'abcd';
kt = k';
kt(1) = 'Z';
k
kt'
f = [true false true];
ft = f.';
f(2) = true;
ft'
z = [1+2i 3-4i];
zt = z.';
zt(1) = 0;
z
zt.'
zc = z';
z(2) = 9;
zc
% A value transposed into itself, and a reshape of a view that is then grown.
y = 1:3;
y = y';
y(1) = 7;
y'
g = reshape(1:6, 3, 2);
h = reshape(g, 1, 6);
h(8) = 8;
g
h
% Sums, products and reductions of a shared header read the right elements.
m = reshape(1:6, 2, 3);
n = reshape(m, 3, 2);
sum(n)
prod(n, 2)'
n' * [1; 1; 1]
[1 2 3] * reshape(m, 3, 2)
