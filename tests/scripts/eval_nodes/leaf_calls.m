% Calls of functions whose body is one arithmetic step over the inputs and constants give, from
% loops, statements and the bodies of other functions run in place, what the general calls give
% (made here in debug mode, where nothing runs in place): the class and the bits of the result, or
% the error, whatever the operands are.
evalc('dbstop(''unused'', 2)');
c = -0;
w = int8(3);
ops = {NaN, -NaN, 0, -0, Inf, -Inf, 1, -1, 0.5, -2.5, 7, 2^53 + 2, -1e-310, 1e308, ...
       int8(-5), single(2.5), 3 + 4i, [], 'a', true, [1 -2], {2}, Scaled(3)};
% Function files by name and by handle, and anonymous functions with captured values.
one = {'add1', 'dbl', 'third', 'under', 'negate', 'same', 'five', 'outer', ...
       @dbl, @under, @(x) x * c, @(x) c - x, @(x) x / 0, @(x) 2 \ x, @(x) -x, @(x) x, @(x) 4, ...
       @(x) x * w};
two = {'less', 'ratio', @less, @ratio, @(x, y) y \ x, @(x, y) x * y, @(x, y) y};
pairs = {NaN, 0, -0, Inf, -Inf, 7, -2.5, int8(4), single(2), 2i, [], 'b', false, Scaled(2)};
forms = {'r = 0; for k = 1:2, r = F(a); end', ...
         'r = a; for k = 1:3, r = F(r); end', ...
         'r = 0; k = 0; while k < 2, k = k + 1; r = F(a); end', ...
         'r = 1; if F(a) > 0, r = F(a) + 1; end', ...
         'r = F(a);'};
forms2 = {'r = 0; for k = 1:2, r = F(a, b); end', ...
          'r = a; for k = 1:3, r = F(r, b); end', ...
          'r = F(a, b);'};
differ = 0;
cases = 0;
for n = 1:numel(one)
  for i = 1:numel(ops)
    for p = 1:numel(forms)
      [d, k] = compare(forms{p}, one{n}, ops{i}, []);
      differ = differ + d;
      cases = cases + k;
    end
  end
end
for n = 1:numel(two)
  for i = 1:numel(pairs)
    for j = 1:numel(pairs)
      for p = 1:numel(forms2)
        [d, k] = compare(forms2{p}, two{n}, pairs{i}, pairs{j});
        differ = differ + d;
        cases = cases + k;
      end
    end
  end
end
fprintf('%d of %d differ\n', differ, cases);

function [d, c] = compare(form, f, a, b)
  if ischar(f)
    form = strrep(form, 'F', f);
  else
    form = strrep(form, 'F', 'f');
  end
  got = describe(form, f, a, b);
  dbon;
  want = describe(form, f, a, b);
  dboff;
  c = 1;
  d = ~strcmp(got, want);
  if d
    fprintf('%s with %s, %s: %s, the general calls give %s\n', form, disp_of(a), disp_of(b), got, want);
  end
end

function t = disp_of(v)
  if isobject(v) || iscell(v), t = class(v); else, t = mat2str(v); end
end
