% Methods whose bodies read the object's properties, called from scalar statements and loops,
% give what the general call gives: the value each read finds at that call, the get methods,
% access rules and messages the classes define.

% Each loop makes several passes, the later ones with their names bound; dot and call syntax.
p = Prd; q = Prdsub;
for k = 1:3
  r = zeros(1, 9);
  r(1) = p.getx(k);
  r(2) = p.both(k - 2);
  r(3) = p.getg(k);
  r(4) = p.getdep(k);
  try, r(5) = p.getbare(k); catch err, disp(err), end
  r(6) = p.gethidden(k);
  r(7) = p.getguarded(k);
  r(8) = p.getk(k);
  r(9) = p.shadowed(k);
  disp(r)
  s = p.getx(k) + p.both(k) + p.getg(k) + p.getdep(k) + p.gethidden(k) + p.getguarded(k) + p.getk(k);
  disp(s)
end
objs = {p, q};
for j = 1:2
  v = objs{j};
  t = 0; u = 0; w = 0;
  for k = 1:3
    t = v.getx(t);
    u = getx(v, u) + v.both(k) + both(v, -k);
    w = v.getg(k) - getguarded(v, k);
  end
  fprintf('%s: %g %g %g\n', class(v), t, u, w);
end
for k = -1:1
  try, r = q.subguarded(k); disp(r), catch err, disp(err), end
  try, r = q.subhidden(k); disp(r), catch err, disp(err), end
  try, r = subhidden(q, k); disp(r), catch err, disp(err), end
end

% A subclass method of the name of a private property the base class reads: obj.name calls it.
m = Prdm; r = 0; s = 0;
for k = 1:3
  r = m.gethidden(k) + r;
  s = gethidden(m, k) + s;
end
disp([r s])

% A private method of the calling class wins over a subclass's property of its name; the
% subclass's private and protected properties are out of the base class's reach.
b = Bmsub; r = 0; s = 0;
for k = 1:3
  r = b.getpm(k) + r;
  s = getpm(b, k) + s;
  try, t = b.getsecret(k); disp(t), catch err, disp(err), end
  try, t = getinner(b, k); disp(t), catch err, disp(err), end
end
disp([r s])

% The property changed between calls (the read sees the new value); a copy changed instead.
r = 0;
for k = 1:4
  p.x = k * 10;
  r = p.getx(r);
  c = p; c.x = -1;
  r = getx(p, r);
end
disp([r p.x c.x])
t = 5; p.x = t;
for k = 1:3, t = p.getx(t); end
disp([t p.x])

% Calls outside scalar statements, the property changed between them; a get method, a subclass
% method of the name, a private property out of reach, another value.
m = Prdm; b = Bmsub;
for k = 1:3
  p.x = k;
  disp([p.getx(k) getx(p, k) q.getx(k) p.both(k) p.getg(k) m.gethidden(k) b.getpm(k)])
  try, disp(b.getsecret(k)), catch err, disp(err), end
  try, disp(getinner(b, k)), catch err, disp(err), end
end
p.x = int8(2); disp(p.getx(1)); disp(class(getx(p, 1)))
p.x = [1 2]; disp(p.getx(1))
h = Hprd; h2 = h;
disp(h.getx(1)); h2.x = 30; disp(getx(h, 1)); delete(h2);
try, disp(h.getx(1)), catch err, disp(err), end
try, disp(getx(h, 1)), catch err, disp(err), end
p.x = 3;

% The property holding other values: each call's result as the general call gives it.
vals = {int8(4), 'a', 1 + 2i, [1 2], single(2), true, [], 2.5, uint16(7), -0};
for j = 1:numel(vals)
  p.x = vals{j};
  for k = 1:2
    try, r = p.getx(1); disp(class(r)); disp(r), catch err, disp(err), end
  end
end
p.x = 3;

% An object array receiver.
a = [Prd Prd];
a(2).x = 8;
for k = 1:2
  try, r = a.getx(k); disp(r), catch err, disp(err), end
  try, r = getx(a, k); disp(r), catch err, disp(err), end
end
e = a([]);
try, r = e.getx(1); disp(r), catch err, disp(err), end

% A handle: set from outside between calls, through another variable holding it, deleted.
h = Hprd; h2 = h;
r = 0;
for k = 1:3
  r = h.getx(r);
  h2.x = h2.x * 2;
  r = getx(h, r);
  disp(r)
end
h2.x = 'b';
try, r = h.getx(1); disp(class(r)); disp(r), catch err, disp(err), end
delete(h2);
try, r = h.getx(1); disp(r), catch err, disp(err), end

% The class file rewritten between calls: a default changed, a get method added, the property
% made Dependent, private, then gone.
d = fullfile(pwd, 'prop_classes');
mkdir(d);
reader = {'    function r = rd(obj, t)', '      r = obj.v + t;', '    end'};
versions = {
  [{'  properties', '    v = 1', '  end', '  methods'}, reader, {'  end'}]
  [{'  properties', '    v = 2', '  end', '  methods'}, reader, {'  end'}]
  [{'  properties', '    v = 2', '  end', '  methods'}, reader, {'    function r = get.v(obj)', '      r = 40;', '    end', '  end'}]
  [{'  properties (Dependent)', '    v', '  end', '  methods'}, reader, {'    function r = get.v(obj)', '      r = 50;', '    end', '  end'}]
  [{'  properties (Dependent)', '    v', '  end', '  methods'}, reader, {'  end'}]
  [{'  properties (Access = private)', '    v = 6', '  end', '  methods'}, reader, {'  end'}]
  [{'  properties', '    w = 7', '  end', '  methods'}, reader, {'  end'}]
  [{'  properties', '    v = 8', '  end', '  methods'}, reader, {'  end'}]
};
for j = 1:numel(versions)
  put_class(d, 'Rw', '', versions{j});
  if j == 1, addpath(d); end
  o = Rw;
  r = 0;
  for k = 1:2
    try, r = o.rd(k) + r; disp(r), catch err, disp(err), end
  end
  try, r = rd(o, 1); disp(r), catch err, disp(err), end
end
