% Conditions, `end` and calls that take the evaluator's fast routes give what the general
% route gives.

% Scalar comparisons in if/while against the comparison builtins, over signed zeros, NaN and
% infinities, with variables and literals as operands.
v = [0, -0, NaN, Inf, -Inf, 1, -1, 2.5];
ops = {'lt', 'gt', 'le', 'ge', 'eq', 'ne'};
for i = 1:numel(v)
  for j = 1:numel(v)
    a = v(i); b = v(j);
    got = zeros(1, 6);
    if a < b, got(1) = 1; end
    if a > b, got(2) = 1; end
    if a <= b, got(3) = 1; end
    if a >= b, got(4) = 1; end
    if a == b, got(5) = 1; end
    if a ~= b, got(6) = 1; end
    for k = 1:6
      if got(k) ~= feval(ops{k}, a, b)
        fprintf('%s(%g, %g) differs\n', ops{k}, a, b);
      end
    end
    if (a < b && b < 2) ~= (lt(a, b) & lt(b, 2)), fprintf('&& (%g, %g) differs\n', a, b); end
    if (a > b || b >= -0) ~= (gt(a, b) | ge(b, -0)), fprintf('|| (%g, %g) differs\n', a, b); end
  end
end
disp('comparisons agree')
if 0 == -0, disp('0 == -0'), end
if -0, disp('-0 is true'), else, disp('-0 is false'), end
z = NaN;
if z == z, disp('NaN == NaN'), else, disp('NaN ~= NaN'), end
while z < 1, disp('never'), end

% Values that are no double scalars keep their rules and messages.
x = int8(100);
if x + x == 127, disp('int8 sum saturates'), end
if uint8(3) - 5 == 0, disp('uint8 difference saturates'), end
if int8(5) < 5.5, disp('int8 below 5.5'), end
w = 1 + 2i;
if w == 1 + 2i, disp('complex equal'), end
try
  if w, end
catch e
  disp(e)
end
if [], disp('empty is true'), else, disp('empty is false'), end
if [1 2] < 3, disp('all below 3'), end
if 'a', disp('char is true'), end
try
  if z, end
catch e
  disp(e)
end

% An overloaded operator is still called from a condition.
o = Ov(1);
if o < Ov(2), disp('Ov(1) < Ov(2)'), else, disp('not Ov(1) < Ov(2)'), end
if o < 0, disp('Ov(1) < 0'), end
p = o + 1;
disp(p.V)

% The body changes the condition's variable: its value, its type, or clears it.
n = 0; y = 1;
while y < 100, y = int8(y) * 50; n = n + 1; end
fprintf('%d %s %d\n', y, class(y), n);
k = 3; passes = 0;
while k > 0, k = k - 1; passes = passes + 1; if k == 1, k = []; end, end
fprintf('%d %d\n', double(isempty(k)), passes);
s = 0;
for t = 1:6, if t > 3, s = s + 10; elseif t == 2, s = s - 1; else, s = s + 1; end, end
disp(s)

% `end` of plain arrays of every kind against the sizes it stands for.
g = [];
for t = 1:4, g(end + 1) = t * t; end
disp(g)
h = int8([1 2]); h(end + 1) = 300;
disp(h)
m = zeros(2, 3, 4);
fprintf('%d %d %d %d\n', numel(m(end)), double(m(end, end) == m(2, 12)), size(m(1, end, :), 3), size(m(end, :), 2));
c = {}; c{end + 1} = 'a'; c{end + 1} = [1 2 3];
fprintf('%d %d\n', numel(c), c{end}(end));
q(3).f = 3; q(1).f = 1; q(2).f = 2;
disp(q(end).f)
str = ["one" "two" "three"];
disp(str(end))
txt = 'abc';
disp(txt(end:-1:1))
u = [1+2i, 3-4i];
disp(u(end))
l = true(1, 5);
disp(numel(l(2:end)))
r = 1:10;
disp(r(end - 2:end))

% Calls: arguments are the callee's own, frames start empty, counts and messages unchanged.
t = [1 5];
disp(bump(t))
disp(t)
disp(bump(t + 0))
disp(bump([10 20]))
fprintf('%d %d\n', leak(true), leak(false));
disp(fact(10))
% An argument left out is no variable, even where the last call bound it.
for k = 1:2
  fprintf('%d %d ', shadow(1, 10), shadow(1));
end
fprintf('\n');
fprintf('%d %d %d\n', clears(4, false), clears(4, true), clears(4, false));
xs = 'xyz';
[n1, last] = packs(1, 'abc', xs);
fprintf('%d %s %s\n', n1, last, xs);
[n1, last] = packs(1, 'xyz');
fprintf('%d %s\n', n1, last);
[a1, b1] = counts(1, 2, 3);
fprintf('%d %d\n', a1, b1);
disp(counts())
try
  deep(1);
catch e
  disp(e)
end
disp(fact(5))
try
  v = noout(1);
catch e
  disp(e)
end
try
  fact(1, 2);
catch e
  disp(e)
end
