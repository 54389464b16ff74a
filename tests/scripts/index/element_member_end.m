% `end` in the subscripts of an element member target a(k).f = v stands for a's extent: the
% last element changed, one appended past it, in two dimensions, deeper members, and a struct
% array reached through a field or a cell.
s = struct('a', {1, 2});
s(end).a = 9;
s(end+1).a = 5;
s(end-2).a = 7;
disp([s.a])
s(end+1).b = 'x';
size(s)
isempty(s(4).a)
s(end).b
s(min(end, 2)).a = 8;
disp([s(1:3).a])
s(end).a(end+1) = 4;
disp(s(end).a)
s(end).c.d = 6;
s(4).c
e = struct('v', {});
for k = 1:3
    e(end+1).v = k * k;
end
disp([e.v])
g = struct('v', {1, 2; 3, 4});
g(end, end).v = 0;
g(end, 1).v = -3;
disp([g.v])
t.list = struct('n', {1, 2});
t.list(end).n = 20;
disp([t.list.n])
c = {struct('n', {1, 2})};
c{1}(end).n = 6;
disp([c{1}.n])
