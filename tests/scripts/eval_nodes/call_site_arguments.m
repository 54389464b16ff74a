% One call site reaching a builtin, then what else the name comes to mean between its calls: a
% variable, the builtin again, a function file put first on the path, an object's method.
d = fullfile(pwd, 'shadow');
for k = 1:7
  if k == 2, fix = [7 8 9]; end
  if k == 3, clear fix, end
  if k == 4, addpath(d); end
  if k == 5, rmpath(d); end
  x = 2;
  if k == 6, x = Wrap(3); end
  r = fix(x);
  fprintf('%d: %g\n', k, r);
end
% A site whose builtin fails keeps calling it, and a raised error is reported at the call.
for k = 1:2
  try
    y = fix('a', 1);
  catch e
    disp(e)
  end
  try
    error('failed');
  catch e
    disp(e)
  end
end

% [] as an argument: a callee writing into its input, a result kept in a variable, a cell or a
% field and then changed, never change the next [].
for k = 1:3
  a = grow([]);
  b = same([]);
  b(2) = 4;
  c = {same([]), []};
  c{1}(2) = 5;
  c{2}(3) = 6;
  s.f = same([]);
  s.f(4) = 1;
  g = @(v) [v k];
  h = g([]);
  disp([size(a) size(b) size(c{1}) size(c{2}) size(s.f) size(h) size([]) numel([]) isempty([])])
  disp(class([]))
end
t = [[] 1 []];
u = max([], [], 2);
disp([size(t) size(u)])

% Elements passed to an anonymous function: the array, a copy of it and an element kept in a
% variable keep their values.
v = [1.5 2 3 4 5];
w = v;
f = @(x) x * 2;
q = @(x, y) x - y;
r = zeros(1, 5);
for i = 1:5
  r(i) = f(v(i));
  e = v(i);
  p(i) = q(e, v(1));
end
disp(r), disp(v), disp(w), disp(e), disp(p)
n = int32([3 4]);
z = [1+2i 3];
disp(f(n(2))), disp(class(f(n(2)))), disp(f(z(1))), disp(f(v))

% A site indexing a variable, then the name cleared, given back, made a handle or set from a callee.
for k = 1:5
  if k == 1, w = [5 6 7]; end
  if k == 2, clear w, end
  if k == 3, w = [8 9 10]; end
  if k == 4, w = @(x) x - 1; end
  if k == 5, setq([11 12]); w = q; end
  disp(w(2))
end
for k = 1:4, disp(sometimes(k)), end
% A result stored into a variable that holds a value, shown when the statement is not silenced.
z = 0;
for k = 1:2
  z = max(3, k)
  [z] = max(5, k)
  z = f(k)
  z = same(k + 7)
end
