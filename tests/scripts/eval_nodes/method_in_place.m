% Method calls on double scalars from scalar statements and loops give what the general call
% gives: the method the class defines, its messages, the caller's object unchanged.

% Each loop makes several passes, the later ones with their names bound.
p = Mip; q = Mipsub; t = 0; u = 0; w = 0;
for k = 1:3
  t = p.step(t);
  u = q.step(u) + p.step(-0);
  w = p.shadow(k) - p.outer(k);
end
fprintf('%g %g %g\n', t, u, w);
disp(class(p)); disp(p.x)
v = 0;
while p.step(v) < 4, v = p.step(v); end
disp(v)
disp(1 / p.step(-1))
disp([p.step(NaN) p.step(Inf) p.step(-Inf)])

% Bodies that read the object, nargin or an unset output, and a validated input.
for k = [1 6]
  r = p.late(k); disp(class(r))
  r = p.counted(k); disp(r)
  try, r = p.unset(k - 3); disp(r), catch err, disp(err), end
  r = p.checked(k - 3); disp(class(r)); disp(r)
end

% A static method through an object, a private one, wrong input counts.
for k = 1:2
  try, r = p.second(k); disp(r), catch err, disp(err), end
  try, r = p.secret(k); disp(r), catch err, disp(err), end
  try, r = p.step(k, 1); disp(r), catch err, disp(err), end
  try, r = p.step(); disp(r), catch err, disp(err), end
end

% One site seeing a value object, a subclass, a handle and a struct holding a function.
s.step = @(x) x + 1000;
objs = {p, q, Hip, s, p};
for k = 1:numel(objs)
  o = objs{k};
  for j = 1:2, r = o.step(k); end
  disp(r)
end
clear o objs

% A deleted handle, and one cleared while a loop calls it.
h = Hip;
r = h.step(1); disp(r)
delete(h);
try, r = h.step(2); disp(r), catch err, disp(err), end
h = Hip; r = 0;
for k = 1:3
  try, r = h.step(r); disp(r), catch err, disp(err), end
  if k == 2, clear h, disp('cleared'), end
end

% The recursion limit at a method call.
for n = 252:257
  try, r = deep(p, n); fprintf('%d ok %g\n', n, r); catch err, fprintf("%d ", n); disp(err); end
end

% Calls outside scalar statements: call syntax, the object second, other argument types, a
% shown result, too many outputs.
for k = 1:2
  disp([step(p, k) p.step(k) step(q, k) p.shadow(k)])
  try, r = step(k, p); disp(r), catch err, disp(err), end
  r = p.step(int8(k)); disp(class(r))
  r = p.step([k 2]); disp(r)
  p.step(k)
  try, [r, w] = p.step(k); disp(r), catch err, disp(err), end
end

% Call syntax in scalar statements: the class answers first, but a variable of the name wins;
% a private method, a deleted handle.
r = 0;
for k = 1:4
  r = step(p, k) + r;
  disp(r)
  if k == 2, step = @(a, b) b * 1000; end
end
clear step
h = Hip;
for k = 1:4
  try, r = step(h, k); disp(r), catch err, disp(err), end
  try, r = secret(p, k); disp(r), catch err, disp(err), end
  try, r = step(q, p); disp(r), catch err, disp(err), end
  if k == 2, delete(h); end
end
