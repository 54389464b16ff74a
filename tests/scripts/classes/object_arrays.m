% Arrays of value objects and of handle objects: concatenation, indexing, growth, deletion.
p = Point(1, 2);
q = Point(3, 4);
a = [p q];
disp(size(a))
b = a(2);
disp(b.X)
disp(a(1).Y)
a(4) = q;
disp(size(a))
disp(a(3).X)
v = [a; a];
disp(size(v))
disp(numel(v))
a(1) = [];
disp(size(a))
disp(a(1).X)
% The copy taken before a change keeps its own elements.
w = a;
a(1) = p;
disp(w(1).X)
disp(a(1).X)
% Handle arrays share their objects with the scalars they were made from.
h = Counter;
g = Counter;
hs = [h g];
inc(hs(2));
inc(hs(2));
disp(g.Count)
hs(3) = Counter;
disp(size(hs))
disp(hs(3).Count)
if eq(hs(1), h), disp('same object'), end
n = Counter;
n(2) = Counter;
disp(size(n))
e = [Point, []];
disp(size(e))
c3 = cat(3, p, q, p);
disp(size(c3))
disp(c3(3).X)
% end, logical masks and index lists select elements; a(:) = [] empties the array.
r = [Point(1, 0) Point(2, 0)];
disp(r(end).X)
r(end+1) = Point(3, 0);
m = r(logical([1 0 1]));
disp(m(2).X)
l = r([3 1]);
disp(l(1).X)
disp(hs(end).Count)
r(:) = [];
disp(numel(r))
