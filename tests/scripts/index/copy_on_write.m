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
% A value taken out of an array, or a whole copy, keeps its elements when
% the original changes, and the other way round.
a = magic(3);
b = a(:, 2);
a(1, 2) = 100;
b'
c = a;
c(:) = 7;
a(1, :)
c(1, :)
q = 'abc';
r = q;
q(end) = [];
r
