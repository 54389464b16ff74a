% numel(x) and size(x, d) of a variable inside scalar programs give what the builtin (or the
% object's own method) gives, for every kind of value; a d the builtin refuses keeps its message.
% Each read is made where a scalar program runs it (a for body's statement, one nested in a
% branch, a statement of its own) and compared with the call made through feval.
s1.a = 1;
s3 = struct('a', {1, 2, 3});
values = {[], 5, -0, NaN, [1 2 3], zeros(3, 0), zeros(2, 3, 4), 'text', '', ['ab'; 'cd'], ...
          "one", ["a" "b" "c"], true(2), int8([1 2]), single(1:5), [1+2i 3], {}, {1, 'a', {}}, ...
          cell(2, 3, 2), s1, s3, struct('a', {}), sparse([1 0 2]), @sin, Counted(2), Plain(), ...
          [Plain() Plain()]};
dims = {1, 2, 3, 4, 0, -1, 1.5, NaN, Inf, 1e16, int8(2), 'a', true, [1 2], 2 + 0i};
% Each place is run with the read, then with the call made through feval (never run in place).
places = {'r = %s;', 't = 0; for k = 1:3, t = t + %s; end, r = t;', ...
          't = 0; for k = 1:3, if k > 1, t = t + %s; end, end, r = t;', ...
          't = 0; for k = 1:2, r = %s; t = t + k; end'};
differ = 0;
checked = 0;
for i = 1:numel(values)
  for j = 0:numel(dims)
    x = values{i};
    if j == 0
      y = 0;
      read = 'numel(x)';
      call = 'feval(''numel'', x)';
    else
      y = dims{j};
      read = 'size(x, y)';
      call = 'feval(''size'', x, y)';
    end
    for p = 1:numel(places)
      got = outcome(sprintf(places{p}, read), x, y);
      want = outcome(sprintf(places{p}, call), x, y);
      checked = checked + 1;
      if ~strcmp(got, want)
        differ = differ + 1;
        fprintf('%s of value %d, dimension %d in "%s": %s, the call gives %s\n', read, i, j, places{p}, got, want);
      end
    end
  end
end
fprintf('%d reads, %d differ\n', checked, differ);

% The results themselves, and the messages of the refused dimensions.
c = {1, 2, 3}; q = zeros(2, 3, 4); o = Counted(1);
t = 0; for k = 1:4, t = t + numel(c) + size(q, 3) + size(q, 5); end, disp(t)
t = 0; for k = 1:2, t = t + numel(o) + size(o, 2); end, disp(t)
bad = {0, 1.5, 'a'};
for j = 1:numel(bad)
  try
    d = bad{j};
    t = 0; for k = 1:2, t = t + size(q, d); end
  catch err
    disp(err)
  end
end

% What the name reaches decides: a variable of that name is indexed, a function file of that name
% is called, the builtin again once they are gone.
numel = [10 20 30]; x = 2;
t = 0; for k = 1:2, t = t + numel(x); end, disp(t)
clear numel
t = 0; for k = 1:2, t = t + numel(c); end, disp(t)
d = fullfile(pwd, 'shadow_dir');
mkdir(d);
put(fullfile(d, 'numel.m'), 'function r = numel(x)\n  r = 100;\nend\n');
addpath(d);
t = 0; for k = 1:2, t = t + numel(c); end, disp(t)
rmpath(d);
t = 0; for k = 1:2, t = t + numel(c); end, disp(t)
rmdir(d, 's');

% A variable the loop changes is read as it is at each pass.
v = [1 2 3]; t = 0;
for k = 1:3, t = t + numel(v); v(end + 1) = k; end, disp(t)
w = {1}; t = 0;
for k = 1:3, t = t + numel(w); w = [w {k}]; end, disp(t)
