% General calls (array arguments, several statements, several outputs): locals are made anew by
% each call, whatever the arguments' types, and the targets are counted once per call.

% New locals from operands that are scalars in one call and arrays in the next.
r = {};
args = {1, [1 2 3], 2, [4; 5], int8(3), 0.5};
for k = 1:numel(args)
  r{end + 1} = mixsum(args{k}, 2);
end
for k = 1:numel(r)
  disp(class(r{k}));
  disp(double(r{k}));
end
disp(mixsum([1 2], [3 4]))
disp(mixsum(-0, -1))
disp(mixsum(NaN, [1 Inf]))

% A local of one call does not reach the next; a name that was a variable calls its function.
disp(branchy(true, [1 2 3]))
disp(branchy(false, [1 2 3]))
disp(branchy(true, 5))
disp(branchy(false, [4 5]))

% Two outputs asked for through a cell's elements, with scalar and array arguments.
c = cell(1, 1);
[c{:}] = pair(5);
disp(c)
[c{:}] = pair([1 2]);
disp(c)
c = cell(1, 2);
try
  [c{:}] = pair(5);
catch e
  disp(e)
end
try
  [c{:}] = pair([1 2]);
catch e
  disp(e)
end

% The output count a function sees, through each kind of target.
c = cell(1, 3);
[c{:}] = outs([1 2]);
disp(c)
[p, q] = outs(7);
disp([p q])
t = outs([1 2 3]);
disp(t)
outs(4);

% The same through anonymous functions: in place for a double scalar, else a frame.
g = @(x) x * 2;
h = @(x) twoof(x);
vals = {3, [1 2], 'a'};
for k = 1:numel(vals)
  c = cell(1, 1);
  [c{:}] = g(vals{k});
  disp(c)
  c = cell(1, 2);
  [c{:}] = h(vals{k});
  disp(c)
  try
    [c{:}] = g(vals{k});
  catch e
    disp(e)
  end
end

% Stores of call results into indexed targets, the same statement run again and again.
r = zeros(1, 3);
for i = 1:3
  r(i) = twice([i i]) * [1; 0];
end
disp(r)
q = [];
for i = 1:4
  q(end + 1) = twice(i);
end
disp(q)
for i = 1:2
  w(i, 2) = twice(i)
end
disp(fill(4))
for i = 1:2
  s(i) = rec(i);
end
disp([s.a; s.b])
for i = [1 2 0 3]
  try
    z(i) = twice(i);
    disp(z)
  catch e
    disp(e)
  end
end
u = {};
for i = 1:2
  u(i) = {twice(i)};
end
disp(u)
