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
acc = 0;
p.v = 0;
for k = 1:5, p.v = p.v + k; acc = acc + p.v; end
disp([p.v acc])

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
