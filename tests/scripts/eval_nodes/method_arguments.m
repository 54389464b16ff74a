% Variables passed to a method by name: the method changes its own copy only, each call sees the
% variable's value at that call, and a name that stops being a variable is looked up again.
g = Gauge(1);
v = [1 2 3];
w = 7;
for k = 1:3
  r = g.poke(v, w);
  v(2) = v(2) + k;
  w = int8(w * 20);
end
disp(v), disp(r), disp(class(r))
u = v;
r = g.poke(u);
fprintf('u(1) = %g, r(1) = %g\n', u(1), r(1));
% The object itself, a field, a cell and a function name as arguments.
s.f = 4;
c = {5};
for k = 1:2
  a = g.poke(g.Level, k);
  b = g.poke(s.f, c{1});
  p = g.poke(pi);
end
disp([a b p])
% A variable cleared or turned into another kind between calls.
for k = 1:4
  try
    if k == 2, clear q; end
    if k == 3, q = 'text'; end
    if k == 4, q = {1, 2}; end
    if k == 1, q = 1; end
    r = g.poke(q, k);
    disp(r)
  catch e
    fprintf('k = %d: %s\n', k, e);
  end
end
% Copy on write: a value shared by two variables is changed in neither.
x = zeros(1, 3);
y = x;
for k = 1:2
  z = g.poke(x);
end
disp([x; y; z])
