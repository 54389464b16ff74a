% Call results stored into elements, names, cells and fields: every stored value stays what it
% was when later calls make new scalars.
f = @(x) x * 3;
g = @(x) x + 0.25;

% Into elements, then into names and cells from the same calls.
r = zeros(1, 4);
c = cell(1, 4);
for i = 1:4
  r(i) = f(i);
  a = g(i);
  c{i} = f(-i);
end
disp(r)
disp(a)
disp([c{:}])

% A function file in place and one on the general path, into elements and a struct field.
q = zeros(2, 3);
for i = 1:3
  q(1, i) = twice(i);
  q(2, i) = scaled(i);
  s.v = scaled(i + 10);
  s.w(i) = twice(-i);
end
disp(q)
disp(s.v)
disp(s.w)

% A result the callee keeps in a persistent or global variable is not reused.
global held
k = zeros(1, 3);
for i = 1:3
  k(i) = keepme(i);
  m(i) = stash(i);
  t = f(100 + i);
end
disp(k)
disp(keepme())
disp(m)
disp(held)
disp(t)

% Several outputs, into elements of two arrays.
u = zeros(1, 3);
w = zeros(1, 3);
for i = 1:3
  [u(i), w(i)] = both(i * 10);
end
disp([u; w])

% A handle made from a stored result keeps its value.
h = cell(1, 2);
for i = 1:2
  v = zeros(1, 1);
  v(1) = f(i);
  h{i} = @() v;
end
disp([h{1}() h{2}()])

% Grown by end + 1, and a shown store.
x = [];
for i = 1:3
  x(end + 1) = g(i);
end
disp(x)
y = zeros(1, 2);
y(2) = f(7)
