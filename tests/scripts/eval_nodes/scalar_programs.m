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
for k = 1:3, z = z * -0; n0 = -n0; end
fprintf('%g %g\n', 1 / z, 1 / n0);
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
