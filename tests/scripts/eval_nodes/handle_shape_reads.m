% A call through a variable holding the handle of numel or size gives what the builtin (or the
% object's own method) gives, for every kind of value, where a scalar program runs it (a for body's
% statement, one nested in a branch, a statement of its own); compared with the call through feval.
s3 = struct('a', {1, 2, 3});
values = {[], 5, -0, NaN, [1 2 3], zeros(2, 3, 4), 'text', '', "one", ["a" "b"], true(2), ...
          int8([1 2]), single(1:5), [1+2i 3], {}, {1, 'a'}, s3, struct('a', {}), sparse([1 0 2]), ...
          @sin, Sized(2), [Sized(1) Sized(2)]};
dims = {1, 2, 3, 0, 1.5, NaN, 'a', [1 2]};
places = {'r = %s;', 't = 0; for k = 1:3, t = t + %s; end, r = t;', ...
          't = 0; for k = 1:3, if k > 1, t = t + %s; end, end, r = t;'};
% The handle made, the read through it, the call it stands for.
forms = {'g = @numel; ', 'g(x)', 'feval(''numel'', x)'; 'h = @size; ', 'h(x, y)', 'feval(''size'', x, y)'};
differ = 0;
checked = 0;
for i = 1:numel(values)
  for f = 1:size(forms, 1)
    for j = 1:numel(dims)
      x = values{i};
      y = dims{j};
      for p = 1:numel(places)
        got = outcome([forms{f, 1} sprintf(places{p}, forms{f, 2})], x, y);
        want = outcome(sprintf(places{p}, forms{f, 3}), x, y);
        checked = checked + 1;
        if ~strcmp(got, want)
          differ = differ + 1;
          fprintf('%s of value %d, dimension %d in "%s": %s, the call gives %s\n', forms{f, 2}, i, j, ...
                  places{p}, got, want);
        end
      end
    end
  end
end
fprintf('%d reads, %d differ\n', checked, differ);

% The handle replaced inside the loop: by an anonymous function, by size, by a function file.
c = {1, 2, 3};
g = @numel; t = 0; for k = 1:4, t = t + g(c); if k == 2, g = @(x) 10; end, end, disp(t)
g = @numel; t = 0; for k = 1:3, t = t + g(c); if k == 1, g = @size; end, end, disp(t)
g = @numel; t = 0; for k = 1:3, t = t + g(c); if k == 1, g = @tally; end, end, disp(t)
g = @numel; k = 0; t = 0; while k < 3, t = t + g(c); k = k + 1; if k == 2, g = @(x) 10; end, end, disp(t)
g = @size; k = 0; while g(c, 2) > k, k = k + 1; end, disp(k)
% The same loop run with other handles: what each holds when the loop starts is called.
disp([through(@numel, c), through(@(x) 5, c), through(@numel, c), through(@tally, c), through(@abs, -2)])
h = @size; disp([dims_of(h, c, 2), dims_of(@max, 4, 7), dims_of(h, zeros(2, 5), 2)])

% The variable decides over a function file and over the builtin of its name.
tally = @numel; t = 0; for k = 1:2, t = t + tally(c); end, disp(t)
clear tally
t = 0; for k = 1:2, t = t + tally(c); end, disp(t)
numel = @(x) 7; t = 0; for k = 1:2, t = t + numel(c); end, disp(t)
numel = @size; t = 0; for k = 1:2, t = t + numel(c, 2); end, disp(t)
clear numel
t = 0; for k = 1:2, t = t + numel(c); end, disp(t)

% numel of a real double scalar is given without a call, per element and inside expressions; every
% other operand takes the call.
ops = {NaN, -0, Inf, -Inf, 1e300, 2.5, int8(3), single(2), 3 + 4i, [], 'ab', true, [1 2], {}, Sized(1)};
got = cellfun(@numel, ops);
want = cellfun(@(x) feval('numel', x), ops);
fprintf('%s %s %d\n', class(got), mat2str(got), double(isequal(got, want)));
disp(cellfun(@numel, {NaN, -0, Inf, 7}, 'UniformOutput', false))
same = 0;
for i = 1:numel(ops)
  same = same + strcmp(outcome('for k = 1:2, r = numel(x * 1) + k; end', ops{i}, 0), ...
                       outcome('for k = 1:2, r = feval(''numel'', x * 1) + k; end', ops{i}, 0));
end
fprintf('%d of %d alike\n', same, numel(ops));

% A dimension the builtin refuses: its message, and where it was raised.
h = @size;
bad = {0, 1.5, 'a'};
for j = 1:numel(bad)
  try
    d = bad{j};
    t = 0; for k = 1:2, t = t + h(c, d); end
  catch err
    disp(err)
  end
end
% Not caught: the message and every caller's place, as the call of size itself shows them.
dims_of(h, c, -1)
disp('not reached')
