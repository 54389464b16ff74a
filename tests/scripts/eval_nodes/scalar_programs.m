% Loops and statements made only of scalar arithmetic, comparisons and branches give what the
% general evaluation gives; the second loop of each pair takes the same steps through the
% operator builtins, which only the general evaluation runs.

% Arithmetic, comparisons, logical results and short circuits.
s = 0; p = 1; q = 0; b = false; c = 0;
for k = 1:50
  s = s + k * 2 - k / 4;
  p = p * 1.5 / (k \ 2) .* 1 ./ 1.25;
  q = -q + (k > 25) - (k <= 10);
  b = k >= 40 && ~(k == 45) || k ~= k;
  c = c + (s > 100 & b | k < 3);
end
s2 = 0; p2 = 1; q2 = 0; b2 = false; c2 = 0;
for k = 1:50
  s2 = minus(plus(s2, times(k, 2)), rdivide(k, 4));
  p2 = rdivide(times(rdivide(times(p2, 1.5), mldivide(k, 2)), 1), 1.25);
  q2 = minus(plus(uminus(q2), gt(k, 25)), le(k, 10));
  b2 = or(and(ge(k, 40), not(eq(k, 45))), ne(k, k));
  c2 = plus(c2, or(and(gt(s2, 100), b2), lt(k, 3)));
end
fprintf('%.17g %.17g %g %d %g\n', s, p, q, double(b), c);
disp(double([isequal(s, s2), isequal(p, p2), isequal(q, q2), isequal(b, b2), isequal(c, c2)]))
fprintf('%s %s %s %s %s\n', class(s), class(p), class(q), class(b), class(c));

% Signed zeros, NaN and infinities.
z = 1; n0 = 0;
nl = 1;
for k = 1:3, z = z * -0; n0 = -n0; nl = -(k > 5); end
fprintf('%g %g %g\n', 1 / z, 1 / n0, 1 / nl);
w = NaN; hits = 0; x = 0; y = Inf;
for k = 1:4
  if w < k || w >= k, hits = hits + 1; end
  if w ~= w, hits = hits + 10; end
  x = x + y * 0;
  y = -y;
end
while w > 0, w = w - 1; end
fprintf('%g %g %g %g\n', hits, x, y, w);

% Other types keep their own rules: integers saturate, complex stays complex, char and logical
% operands, an overloaded operator.
a = int8(100); u = uint8(5); cx = 1i; ch = 'a'; t = true;
for k = 1:3
  a = a + 100;
  cx = cx * 1i;
  ch = ch + 1;
  t = t + t;
end
while u > 0, u = u - 3; end
fprintf('%d %s %d %s %g %s %g %s\n', a, class(a), u, class(u), double(ch), class(ch), double(t), class(t));
disp(cx)
o = Acc(0);
for k = 1:3, o = o + k; end
while o < 100, o = o + 1; end
disp(o.V)

% The body changes a variable's type, clears it, or shares its value.
x = 0;
for k = 1:6, x = x + 1; if k == 3, x = int8(x); end, end
fprintf('%d %s\n', x, class(x));
m = 1;
for k = 1:5, m = m + 1; if k == 2, clear m; m = 100; end, end
disp(m)
y = 0;
for k = 1:4, y = y + k; z = y; end
y = y + 1;
disp([y z])
a = 5; b = a;
for k = 1:3, a = a + 1; end
disp([a b])
f = 0; g = f;
while f < 3, f = f + 1; end
disp([f g])

% The loop variable assigned in the body, nested loops with break and continue, a displayed
% statement, a single-precision range.
t = 0;
for k = 1:3, k = k * 10; t = t + k; end
disp([t k])
total = 0;
for k = 1:10
  if k == 8, break; end
  if k == 3, continue; end
  j = 0;
  while j < k, j = j + 1; if j > 4, break; end, total = total + j; end
end
disp([total j k])
for k = 1:2, v = k * 2, end
for k = single(0.5):single(0.25):single(1), r = k * 2; end
fprintf('%g %s %g %s\n', k, class(k), r, class(r));
for k = 3:-1.5:-1, last = k; end
disp(last)

% Stores into arrays: appends and stores inside, growth of rows, columns and empty arrays, a
% store that needs the general evaluation part way (a larger growth, an error), an array shared
% before the loop, signed zeros and NaN as elements.
x = []; y = zeros(1, 3); n = 0;
for k = 1:10
  x(end + 1) = k * k;
  y(2 * k) = -k;
  n = n + 1;
end
disp(x), disp(y), disp(n)
c = [1; 2]; e = [];
for k = 1:3, c(end + 1) = k; e(k) = k / 2; end
disp(size(c)), disp(size(e)), disp(e)
w = []; v = [];
try
  for k = 1:8, w(end + 1) = k; v(6 - k) = k; end
catch err
  disp(err)
end
disp(w), disp(v)
a = 1:3; b = a;
for k = 1:3, a(end + 1) = k; end
disp(a), disp(b)
m = zeros(2);
try
  for k = 1:2, m(end + 1) = k; end
catch err
  disp(err)
end
disp(size(m))
r = []; t = [];
for k = 1:10
  if k > 6, break; end
  r(end + 1) = k;
  if k == 2, continue; end
  t(end + 1) = -k;
end
disp(r), disp(t)
z = [];
for k = 1:2, z(end + 1) = -0 * k; z(end + 1) = NaN; end
fprintf('%g %g %g %g\n', 1 / z(1), z(2), 1 / z(3), numel(z));
u = [];
for k = 1:5, u(end + 1) = k; if k == 3, u = int8(u); end, end
disp(u), disp(class(u))

% Assignments of scalar expressions to names that cannot take the value in place (new names,
% other types, values shared with another variable, globals) bind a new value as before.
p = 7; q = p; q = q * 2; disp([p q])
w = int8(3); w = 2.5 + 1; disp(class(w)), disp(w)
c = 'ab'; c = -1; disp(class(c))
[r, t] = step(2); disp(r), disp(class(t)), disp(t)
[r, t] = step(5); disp(r), disp(t)
global G
G = 1; G = G + 1; disp(getg())
for k = 1:3, G = G * 10; end
disp(getg())
f = true; f = 3 > 2; disp(class(f))
z = 0; z = z < 1; disp(class(z)), disp(z)

% Single ranges: each pass value is rounded to single precision, in the scalar program and past a
% store that needs the general evaluation part way.
acc = 0;
for k = single(0.1):single(0.1):single(1), acc = acc + k; end
fprintf('%.17g\n', acc);
vals = zeros(1, 0);
for k = single(0.1):single(0.3):single(3), if k > 1, vals(end + 2) = k; else, vals(end + 1) = k; end, end
for v = vals, fprintf('%.17g ', v); end
fprintf('\n');
acc = 0;
for k = -1:0.1:1, acc = acc + k * k; end
fprintf('%.17g\n', acc);
