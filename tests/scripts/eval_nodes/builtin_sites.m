% Builtin calls by name repeated at one call site: the first pass resolves the name, the later
% ones call the builtin kept for the site; every pass gives the same outputs, displays and errors.
x = [1 2 3; 4 5 6];
e = zeros(0, 3);
s = struct('a', {1, 2});
c = {1, 'ab', []};
t = 'text';
b = Boxy([1 2 3]);
for pass = 1:3
  r = {};
  r{end + 1} = numel(x);
  n = numel(x); r{end + 1} = n;
  n = size(x); r{end + 1} = n;
  n = size(x, 2); r{end + 1} = n;
  n = size(e, 1); r{end + 1} = n;
  n = isempty(e); r{end + 1} = n;
  n = isempty(c); r{end + 1} = n;
  n = isscalar(s); r{end + 1} = n;
  n = isscalar(pass); r{end + 1} = n;
  n = uint8(300); r{end + 1} = n;
  n = uint8(-2.5); r{end + 1} = n;
  n = class(t); r{end + 1} = n;
  n = class(b); r{end + 1} = n;
  n = isempty(b); r{end + 1} = n;
  n = numel(b); r{end + 1} = n;
  n = isempty(uint8(pass)); r{end + 1} = n;
  n = max(x); r{end + 1} = n;
  n = strcat(t, 'x'); r{end + 1} = n;
  n = isempty([]); r{end + 1} = n;
  [p, q] = size(x); r{end + 1} = [p q];
  [p, q] = max([3 9 2]); r{end + 1} = [p q];
  for k = 1:numel(r)
    disp(r{k})
  end
  isempty(x)
  numel(e);
  disp(ans)
  m = size(x)
  disp(pass)
  try
    numel(x, 1, 2, 3)
  catch err
    disp(err)
  end
  try
    n = uint8('a', 2);
  catch err
    disp(err)
  end
  try
    n = size();
  catch err
    disp(err)
  end
  disp(n)
end

% The name taken by a variable after its site ran the builtin: the variable is indexed.
for pass = 1:3
  v = numel(2);
  if pass == 2
    numel = [10 20 30];
  end
  disp(v)
end
clear numel
for pass = 1:3
  if pass == 2
    eval('isrow = [4 5];');
  end
  disp(isrow(1))
end
clear isrow
for pass = 1:3
  if pass == 2
    isempty = @(v) 42;
  end
  disp(isempty(1))
end
clear isempty
for pass = 1:2
  disp(isrow([1 2]))
  disp(isempty(1))
end

% One site given plain values first, then an object whose class has its own method.
vals = {[1 2], zeros(1, 0), Boxy(1:4), 5, Boxy([])};
for k = 1:numel(vals)
  v = vals{k};
  disp(isempty(v))
  n = numel(v);
  disp(n)
end

% Sites in a function's body, called again with other kinds of value.
vals = {x, e, 'ab', {1, 2, 3}, s, 7};
for k = 1:numel(vals)
  disp(shape_sum(vals{k}))
end

% An error from a site in a function's loop, not caught: the report names where it was raised.
disp(count_each(5))
