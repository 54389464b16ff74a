% A member store into an element of a struct array held by a field or a cell may add a field,
% as it may on a struct array variable: the other elements get the field empty, copies keep
% their fields, and a whole dissimilar struct is still refused.
t.list = struct('n', {1, 2});
u = t;
t.list(2).m = 10;
t.list(2)
isempty(t.list(1).m)
fieldnames(u.list)
t.list(4).k = 'x';
size(t.list)
fieldnames(t.list)'
c = {struct('n', {1, 2})};
c{1}(1).extra = true;
c{1}(1)
try
    t.list(1) = struct('z', 1);
catch err
    disp(err)
end
