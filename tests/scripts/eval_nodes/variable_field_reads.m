% s.f of a struct variable read straight from its field, and size(A, k) and numel read from the
% value's own dimensions, give what the general reads give: values of every kind, copies that
% stay apart, struct arrays' lists, empty structs, missing fields, globals and changed variables.
q = struct('d', 2.5, 'c', 'ab', 'e', {{1, 'x'}}, 'z', [], 's', struct('t', 4), 'n', NaN);
q.d
y = q.c
disp(class(q.e)); disp(q.s.t); disp(isempty(q.z)); disp(q.n)
y = q.d; y(2) = 7; disp(q.d)
w = q.s; w.t = 9; disp(q.s.t)
t = struct('w', {1, 'b'});
c = {t.w}
[a, b] = t.w
try
  x = t.w
catch err
  disp(err)
end
e = struct('w', {});
try
  x = e.w
catch err
  disp(err)
end
try
  q.missing
catch err
  disp(err)
end
global G
G.a = 3;
disp(G.a + 1)
r = struct('v', 1);
for k = 1:4
  try
    fprintf('%d: %s\n', k, mat2str(r.v));
  catch err
    fprintf('%d: %s\n', k, err);
  end
  if k == 2, r = 5; end
  if k == 3, r = struct('v', {1, 2}); end
end
% s.v read in loops that store s.v or another member of s, of every kind of element, of a struct
% another variable shares, of a global, and of structs that hold no or several elements.
acc = 0;
p.v = 0;
for k = 1:5, p.v = p.v + k; acc = acc + p.v; end
disp([p.v acc])
p.w = 1;
for k = 1:4, p.w = p.v + p.w; p.v = p.w * 2; end
disp([p.v p.w])
vals = {NaN, -0, Inf, -Inf, 1 + 2i, true, 'a', int8(-3), single(2.5), [1 2], []};
for i = 1:numel(vals)
  p.v = vals{i};
  r = 0;
  try
    for k = 1:2, r = p.v * 1; p.v = p.v + 0; end
    fprintf('%s %s %s\n', class(r), mat2str(1 ./ r), class(p.v));
  catch err
    fprintf('%s\n', err);
  end
end
p.v = 1;
p2 = p;
for k = 1:3, p.v = p.v + 1; end
disp([p.v p2.v])
global H
H.v = 1;
for k = 1:3, H.v = H.v + k; end
disp(H.v)
t = struct('v', {1, 2});
e = struct('v', {});
u.w = 1;
bases = {t, e, u};
for i = 1:numel(bases)
  x = bases{i};
  acc = 0;
  try
    for k = 1:2, acc = acc + x.v; end
    disp(acc)
  catch err
    disp(err)
  end
end

vals = {zeros(3, 4, 5), {1, 2; 3, 4}, struct('a', {1, 2, 3}), 'abc', sparse(2, 3), ["a" "b" "c"], @sin, ...
        int8([1 2]), [], true(2, 1)};
dims = {1, 2, 3, 4, 0, -1, 1.5, NaN, Inf, true, int8(2), [1 2], [], 'a', 1 + 2i};
for i = 1:numel(vals)
  line = sprintf('%d numel %d:', i, numel(vals{i}));
  for j = 1:numel(dims)
    try
      line = [line ' ' mat2str(size(vals{i}, dims{j}))];
    catch err
      line = [line ' (' err ')'];
    end
  end
  disp(line)
end
