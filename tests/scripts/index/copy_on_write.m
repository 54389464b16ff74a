% Assignments to one variable never show through another.
a = [1 2 3];
b = a;
b(2) = 20;
a
b
c = a;
a(4) = 4;
c
s = 'xyz';
t = s;
t(1) = 'Q';
s
t
m = magic(3);
n = m;
n(2, :) = [];
size(m)
size(n)
