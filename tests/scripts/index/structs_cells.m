% Struct arrays grow by element assignment; a changed element merges its fields.
s.a = 1; s.b = 2;
v.b = 20; v.c = 30;
try, s(3) = v; catch e, disp(e), end
size(s)
s(3).c = 30;
size(s)
s(3).c
isempty(s(2).a)
isempty(s(1).c)
w.b = 7; w.a = 8; w.c = 9;
s(2) = w;
s(2).a
s(2) = [];
size(s)
t(3).g = 'x';
size(t)
isempty(t(1).g)
q.f = 5;
q(2).f = 1;
size(q)
q(2).f
% Brace reads and writes of cells.
c = {1, 'two'};
c{4} = 4;
size(c)
c{end}
class(c{3})
[u, k] = c{1:2}
c(2) = [];
size(c)
c{2}
d = {};
d{2, 2} = 1;
size(d)
y(:) = [1; 2; 3];
size(y)
try, zz(:) = [1 2; 3 4]; catch e, disp(e), end
try, z = [1 2 3]; z{1}, catch e, disp(e), end
