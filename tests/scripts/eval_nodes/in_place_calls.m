% Function bodies of several statements and function handles called from scalar loops give what
% the general call gives.

% Bodies of several assignments and if/else: signed zeros, NaN, infinities, inputs reassigned in
% the body, branches, several inputs, no input. Each loop makes two passes, the second with its
% variables bound.
for x = [0, -0, NaN, Inf, -Inf, 1, -2.5]
  a = 0; b = 0; c = 0; d = 0; e = 0; g = 0; n = 0;
  for k = 1:2
    a = inc2(x);
    b = 1 / redo(x);
    c = 1 / flip(x);
    d = 1 / sign3(x);
    e = later(x);
    g = mix(x, k, -x);
    if inc2(x) > flip(x), n = n + 1; else, n = n - zeroin(); end
  end
  fprintf('%g %g %g %g %g %g %g %g\n', x, a, b, c, d, e, g, n);
end
t = 0;
for k = 1:1000, t = inc2(t) + redo(0); end
disp(t)

% Calls in such bodies, looked up from the body's file (its local function first); a body
% calling itself, one indexing its own variable, one calling a builtin; the recursion limit for
% calls two deep from a loop at the deepest frames.
for x = [0, -0, NaN, -Inf, 3]
  a = 0; b = 0; c = 0; d = 0; e = 0; g = 0;
  for k = 1:2
    a = 1 / chain(x);
    b = vialocal(x) + twice(x);
    c = rec(k + 2) + x;
    d = 1 / selfvar(x);
    e = viasin(x);
    g = twostep(x) + chain(twostep(x));
  end
  fprintf('%g %g %g %g %g %g %g\n', x, a, b, c, d, e, g);
end
disp([deeper(251) deeper(252) deeper(253) deeper(254)])

% What takes the general call gives the same: a local function, a shown statement, several
% outputs, nargin, an output set in one branch only.
s = zeros(1, 5);
for k = 1:2
  s(1) = usesub(k);
  s(2) = pair(k);
  s(3) = firstonly(k);
  s(4) = counts(k);
  s(5) = counts(k, 0);
end
disp(s)
for k = 1:2, s = shown(k); end
for k = [1 -1]
  try, s = onlypos(k); disp(s), catch err, disp(err), end
end

% Anonymous functions: parameters and captured scalars (captured when made), -0, NaN, names that
% are functions, captured values of other types, logical bodies, argument counts.
m = 3; q = -0;
f = @(x) m * x + q;
m = 100;
h = @(x, y) x / y - q;
z = @(x) -x;
u = @(x) x + pi;
c8 = int8(100);
w = @(x) x + c8;
l = @(x) x > 1;
one = @(x, y) x * 2;
for x = [0, -0, NaN, Inf, 2]
  r = zeros(1, 5);
  for k = 1:2
    r(1) = f(x);
    r(2) = 1 / h(x, k);
    r(3) = 1 / z(x);
    r(4) = u(x);
    r(5) = one(x);
  end
  fprintf('%g %g %g %g %g %g\n', x, r(1), r(2), r(3), r(4), r(5));
end
t = 0; for k = 1:3, t = w(t); end
disp(class(t)); disp(t)
t = 0; for k = 1:3, t = l(k); end
disp(class(t)); disp(t)
t = 0; for k = 1:1000, t = h(t + k, 2) + f(1) / 8; end
disp(t)
try, t = h(1); catch err, disp(err), end
try, t = h(1, 2, 3); catch err, disp(err), end
dup = @(x, x) x + 1;
t = 0; for k = 1:2, t = dup(k, 10); end
disp(t)

% The handle a variable holds when each statement runs, changed in the loop and cleared.
f = @(x) x + 1;
t = 0;
for k = 1:4
  t = f(t);
  if k == 2, f = @(x) x * 10; end
end
disp(t)
try
  for k = 1:3
    t = f(t);
    if k == 2, clear f, end
  end
catch err
  disp(err)
end
disp(t)

% nargin inside an anonymous function is its call's own, also when made in a function.
v = @(x) x + nargin;
t = 0; for k = 1:2, t = v(k); end
disp(t)
nargin = 5;
v = @(x) x + nargin;
t = 0; for k = 1:2, t = v(k); end
disp(t)
clear nargin
mh = makeh(10, 20);
t = 0; for k = 1:2, t = mh(k); end
disp(t)
t = 0; for k = 1:2, t = apply(@(x) x * 3, k); end
disp(t)

% Handles to function files: bound when made (a variable of that name made later is not what
% they call), a builtin, a file rewritten between loops.
g = @inc2;
gs = @sin;
inc2 = 7;
t = 0;
for k = 1:3, t = g(t) + gs(0) + inc2; end
disp(t)
clear inc2
d = fullfile(pwd, 'rewritten_dir');
mkdir(d);
p = fullfile(d, 'rewritten.m');
put(p, 'function r = rewritten(x)\n  y = x + 1;\n  r = y;\nend\n');
addpath(d);
g = @rewritten;
t = 0; for k = 1:3, t = g(k) + rewritten(k) + outer2(k); end, disp(t)
put(p, 'function r = rewritten(x)\n  y = x * 100;\n  r = y;\nend\n');
t = 0; for k = 1:3, t = g(k) + rewritten(k) + outer2(k); end, disp(t)
put(p, 'function r = rewritten(x)\n  y = x;\n  r = y - 1;\n  r\nend\n');
t = 0; for k = 1:3, t = g(k); end, disp(t)
rmpath(d);
rmdir(d, 's');

% Calls outside scalar programs with double scalar arguments: elements and cell contents as
% arguments, a shown result, ans, a failing store of the result, arguments of other kinds.
v = [-0, 2, NaN, Inf];
cv = {3, -0, int8(4), [1 2]};
f = @(x) x * 2 - 1;
one = @(x, y) x * 2;
gh = @redo;
r = zeros(1, 4); q = zeros(1, 4); w = cell(1, 4); e = cell(1, 4); o = cell(1, 4);
for k = 1:4
  r(k) = 1 / f(v(k));
  q(k) = 1 / inc2(v(k)) + pair(v(k)) + chain(v(k)) + 1 / gh(v(k));
  w{k} = f(cv{k});
  e{k} = inc2(cv{k});
  o{k} = gh(cv{k});
end
disp(r); disp(q); disp(w); disp(e); disp(o)
x = one(v(2))
inc2(v(2))
f(3);
disp(ans)
try, r(0) = f(2); catch err, disp(err), end
try, r(0) = inc2(2); catch err, disp(err), end
try, r(1.5) = redo(2); catch err, disp(err), end
r(-1) = f(v(1))
