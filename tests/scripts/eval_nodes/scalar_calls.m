% Calls of one-line function files from scalar loops give what the general call gives.

% Values through calls with several inputs, nested calls, calls inside expressions and
% conditions: signed zeros, NaN, infinities, division by zero. Each loop makes two passes, the
% second with its variables bound.
for x = [0, -0, NaN, Inf, -Inf, 1, -2.5]
  a = 0; b = 0; c = 0; d = 0; e = 0;
  for k = 1:2
    a = lin(x, -1, -0);
    b = ratio(x, 1 / x);
    c = lin(inc(x), k, ratio(2, x)) - twice(x);
    if inc(x) > lin(x, 1, 0.5), d = d + 1; else, d = d - 1; end
    e = 1 / lin(-0, x, -0);
  end
  fprintf('%g %g %g %g %g %g\n', x, a, b, c, d, e);
end
n = 0;
while inc(n) < 5, n = inc(n); end
disp(n)
t = 0;
for k = 1:1000, t = lin(t, 1, k); end
disp(t)

% Results or arguments of another kind take the general call.
y = 0; g = int8(120); h = 'a'; w = 1i; m = [1 2];
for k = 1:2
  y = above(k, 1);
  g = inc(g);
  h = inc(h);
  w = twice(w);
  m = inc(m);
end
disp(class(y)); disp(y)
disp(class(g)); disp(g)
disp(class(h)); disp(h)
disp(w)
disp(m)

% Input and output counts, nargin, unassigned outputs and shown statements as before.
s = 0;
for k = 1:2, s = counted(k); end
disp(s)
for k = 1:2, s = two(k); end
disp(s)
for k = 1:2
  try, s = second(k); catch err, disp(err), end
  try, s = inc(k, 1); catch err, disp(err), end
  try, s = unset(k); catch err, disp(err), end
end
for k = 1:2, s = loud(k); end
for k = 1:2, s = inc(k), end

% What the name reaches: a variable of that name, the function again after clearing it, a local
% function before a function file of the same name.
inc = [10 20 30];
s = 0;
for k = 1:2, s = inc(k + 1); end
disp(s)
for k = 1:3
  s = inc(k);
  if k == 2, clear inc, end
end
disp(s)
disp(outer(1))
s = 0;
for k = 1:2, s = helper(k); end
disp(s)

% A function file rewritten between loops runs its new text, of either form.
d = fullfile(pwd, 'rewritten_dir');
mkdir(d);
f = fullfile(d, 'rewritten.m');
put(f, 'function r = rewritten(x)\n  r = x + 1;\nend\n');
addpath(d);
s = 0; for k = 1:3, s = rewritten(k); end, disp(s)
put(f, 'function r = rewritten(x)\n  r = x * 100;\nend\n');
s = 0; for k = 1:3, s = rewritten(k); end, disp(s)
put(f, 'function r = rewritten(x)\n  y = x;\n  r = y - 1;\nend\n');
s = 0; for k = 1:3, s = rewritten(k); end, disp(s)
put(f, 'function r = rewritten(x)\n  r = -x;\nend\n');
s = 0; for k = 1:3, s = rewritten(k); end, disp(s)
rmpath(d);
rmdir(d, 's');

% The recursion limit holds for a call made from a loop at the deepest frame.
disp([descend(253) descend(254)])

% Path changes between calls reach the names a function looks up: added and removed folders,
% the working folder, both for one-line and longer functions. callsg.m sits in the first working
% folder, which goes on the path so that callsg is still reached from the second.
home = pwd;
d1 = fullfile(home, 'first_dir');
d2 = fullfile(home, 'second_dir');
mkdir(d1);
mkdir(d2);
put(fullfile(d1, 'ga.m'), 'function r = ga()\n  r = 1;\nend\n');
put(fullfile(d1, 'gb.m'), 'function r = gb()\n  r = 1;\n  r = r + 0;\nend\n');
put(fullfile(d2, 'ga.m'), 'function r = ga()\n  r = 2;\nend\n');
put(fullfile(d2, 'gb.m'), 'function r = gb()\n  r = 2;\n  r = r + 0;\nend\n');
addpath(d1);
addpath(home);
r = zeros(1, 6);
for k = 1:6
  if k == 3, addpath(d2); end
  if k == 4, rmpath(d2); end
  if k == 5, cd(d2); end
  if k == 6, cd(home); end
  r(k) = callsg();
end
disp(r)
rmpath(home);
rmpath(d1);
% Off the path, a function file of the folder left behind is not reached from the new one.
cd(d2);
try, s = callsg(); disp(s), catch err, disp(err), end
cd(home);
rmdir(d1, 's');
rmdir(d2, 's');

% A call's variables whose values outlive it (in a handle, in a persistent variable) keep them.
r = zeros(1, 4);
h = cell(1, 4);
for k = 1:4
  [r(k), h{k}] = keeps(k);
  t = inc2(k);
end
disp(r)
disp(cellfun(@(f) f(), h))
