% Growth one past the end: row and column vectors, other fields left empty, a copy taken on the
% way keeps its size, a matrix of structs grows as before.
clear a
for k = 1:4, a(k).f = k * 10; end
disp(size(a)); disp([a.f]);
c = struct('f', {1; 2});
for k = 3:5, c(k).f = k; end
disp(size(c)); disp([c.f]);
g = struct('f', 1, 'h', 'x');
for k = 2:3, g(k).f = -k; end
disp(size(g)); disp(class(g(3).h)); disp(size(g(3).h)); disp(g(1).h);
b = a;
a(5).f = 50;
disp([numel(a), numel(b)]);
for k = 6:7, a(k).f = k; bb = a; end
disp([numel(a), numel(bb)]);
m = repmat(struct('f', 0), 2, 2);
try
    m(5).f = 5;
catch err
    disp(err);
end
disp(size(m));
e = struct('f', {});
e(1).f = 1;
e(2).f = 2;
disp(size(e)); disp([e.f]);
n = struct('q', 1);
n(2).f = 7;
disp(fieldnames(n)'); disp(isempty(n(1).f));
