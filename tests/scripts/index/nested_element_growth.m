% A struct array held by a field or a cell grows through an element member target, as a struct
% array variable does: one past the end, further on (the gap gets empty fields), from empty, and
% from nothing; a value that is no struct array is still refused.
t.list = struct('n', {1, 2});
t.list(3).n = 30;
t.list(end+1).n = 40;
disp([t.list.n])
t.list(6).n = 60;
size(t.list)
isempty(t.list(5).n)
e.items = struct('a', {});
for k = 1:3
    e.items(end+1).a = k;
end
disp([e.items.a])
c = {struct('n', {1, 2})};
c{1}(end+1).n = 6;
disp([c{1}.n])
u.deep.list(2).n = 5;
size(u.deep.list)
try
    t.v = [1 2 3];
    t.v(2).x = 1;
catch err
    disp(err)
end
disp(t.v)
