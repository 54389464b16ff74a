% s(k).v read from a for body, from a function's assignment statement and by the general
% evaluation (an evaluated text's assignment) gives what reading element k and then its field gives: the same value, bit for bit, of any class,
% and the same message when the subscript or the field is not there.
s = struct('v', {NaN, -0, Inf, -Inf, 2.5, int8(-3), single(1.5), 3 + 4i, [], 'ab', true, [1 2], {5}, ...
                 struct('w', 1)});
t = struct('w', {1, 2});
subscripts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, -1, 1.5, NaN, 15, Inf, true, int8(2), [1 2], 'a'};
% (outcome evaluates each text with the subscript as x and the struct as y.)
places = {'for k = 1:2, r = y(x).v; end', ...
          'for k = 1:2, r = 1 * y(x).v; end', ...
          'r = second_read(y, x);', ...
          'r = y(x).v;'};
for i = 1:numel(subscripts)
  x = subscripts{i};
  want = outcome('e = y(x); r = e.v;', x, s);
  % The product rounds nothing: 1 * v is v for every real double (-0 and NaN included).
  times = outcome('e = y(x); r = 1 * e.v;', x, s);
  for p = 1:numel(places)
    got = outcome(places{p}, x, s);
    if p == 2, expected = times; else, expected = want; end
    if ~strcmp(got, expected)
      fprintf('s(%s).v in "%s": %s, the element''s field gives %s\n', mat2str(x), places{p}, got, expected);
    end
  end
  fprintf('%s: %s\n', mat2str(x), want);
end

% A sum over a field of doubles, a field that changes class midway, a missing field, a struct the
% loop replaces, and an object's property read through its element.
q = struct('v', num2cell(1:1000));
acc = 0;
for k = 1:1000, acc = acc + q(k).v; end
disp(acc)
q(500).v = 'a';
acc = 0;
for k = 1:1000, acc = acc + q(k).v; end
disp(acc)
acc = 0;
try
  for k = 1:2, acc = acc + t(k).v; end
catch err
  disp(err)
end
acc = 0;
for k = 1:3
  acc = acc + t(1).w;
  if k == 2, t = struct('w', {10, 20}); end
end
disp(acc)
o = Rows();
r = 0;
for k = 1:2, r = o(1).v + k; end
disp(r)
try, for k = 1:2, r = o(k).v; end, catch err, disp(err), end
