% cellfun and arrayfun run a function whose body a scalar program can run in place on elements that
% are real double scalars; the results, their classes and bits, and the errors are those of the
% general calls (made here in debug mode, where nothing runs in place), whatever the operands are.
evalc('dbstop(''unused'', 2)');
a = 0.25;
w = int8(3);
ops = {NaN, -NaN, 0, -0, Inf, -Inf, 1, -1, 0.5, -2.5, 7, 2^53 + 2, -1e-310, 1e308, ...
       int8(-5), single(2.5), 3 + 4i, [], 'a', true, [1 -2], {2}, Scaled(3)};
% Functions of one input: arithmetic, captured values, builtins and a function file by handle, a
% comparison, and bodies that call or that meet complex results.
one = {@(x) x * 2, @(x) -x, @(x) x / 0, @(x) 1 / x, @(x) x ^ 2, @(x) x ^ 0.5, @(x) x - 3, ...
       @(x) x * a + 1, @(x) x * w, @(x) x > 0, @(x) abs(x), @abs, @sqrt, @log, @floor, @sign, @twice};
% Functions of two: arithmetic, builtins by handle, and one whose second input is unused.
two = {@(x, y) x - y, @(x, y) x * y + a, @mod, @rem, @atan2, @max, @hypot, @(x, y) x};
pairs = {NaN, 0, -0, Inf, -Inf, 7, -2.5, int8(4), single(2), 2i, [], 'b', false, Scaled(2)};
forms = {'r = cellfun(f, {a, 3, a});', ...
         'r = cellfun(f, {a, 3; a, 4}, ''UniformOutput'', false);', ...
         'cellfun(f, {3, a}); r = ans;', ...
         'r = arrayfun(f, [a a]);', ...
         'r = arrayfun(f, [3 a], ''UniformOutput'', false);'};
forms2 = {'r = cellfun(f, {a, 3, a}, {b, b, 2});', ...
          'r = cellfun(f, {a, 3}, {b, 2}, ''UniformOutput'', false);', ...
          'r = arrayfun(f, [a a], [b b]);'};
differ = 0;
cases = 0;
for n = 1:numel(one)
  for i = 1:numel(ops)
    for p = 1:numel(forms)
      [d, c] = compare(forms{p}, one{n}, ops{i}, []);
      differ = differ + d;
      cases = cases + c;
    end
  end
end
for n = 1:numel(two)
  for i = 1:numel(pairs)
    for j = 1:numel(pairs)
      for p = 1:numel(forms2)
        [d, c] = compare(forms2{p}, two{n}, pairs{i}, pairs{j});
        differ = differ + d;
        cases = cases + c;
      end
    end
  end
end
fprintf('%d of %d differ\n', differ, cases);

% The results' class comes from the first element's result: a double after a general one, or a
% general one after doubles, is a mismatch as in a single call's loop.
try, cellfun(@(x) x * 2, {int8(1), 2}), catch err, disp(err), end
try, cellfun(@(x) x * 2, {1, int8(2)}), catch err, disp(err), end
disp(cellfun(@(x) x * 2, {int8(1), int8(2)}))
% A function file written after the handle was made is run, also in place from then on.
put('late.m', 'function r = late(x)\n  r = x + 10;\nend\n');
disp(cellfun(@late, {1, 2, 3}))
disp(arrayfun(@late, [4 5]))
% At the depth limit the anonymous function's call is refused as the general call refuses it; a
% builtin's call adds no depth.
for n = 254:255
  try, disp(deep(n, @(x) x * 2)), catch err, disp(err), end
  try, disp(deep(n, @abs)), catch err, disp(err), end
end

function [d, c] = compare(form, f, a, b)
  got = describe(form, f, a, b);
  dbon;
  want = describe(form, f, a, b);
  dboff;
  c = 1;
  d = ~strcmp(got, want);
  if d
    fprintf('%s with %s, %s, %s: %s, the general calls give %s\n', form, func2str(f), disp_of(a), disp_of(b), got, want);
  end
end

function t = disp_of(v)
  if isobject(v) || iscell(v), t = class(v); else, t = mat2str(v); end
end
