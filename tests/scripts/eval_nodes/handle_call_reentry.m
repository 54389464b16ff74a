% A builtin handle's call node reached again while it runs (recursion through the per-element
% builtins), its outputs, its stored results and its errors: each call sees its own arguments and
% targets, and the calls made after a nested one still do.
disp(nest_calls(3))
disp(nest_calls(0))
% After the nested calls, the same handle again with other arguments and result counts.
h = @max;
for k = 1:3
  [m, i] = h([k 9 -k]);
  v = h([k 2]);
  fprintf('%g %d %g\n', m, i, v);
end
h([4 5])
h([6 1]);
disp(ans)
% Through cellfun: no output wanted, one output (of a callee that gives two), none given.
c = {[3 1 2], [7 9], 5};
cellfun(@disp, c);
n = cellfun(@numel, c)
p = cellfun(@pair_of, {1, 2})
try
  n = cellfun(@disp, {1});
catch err
  disp(err)
end
% Builtin handles over elements of every kind, results in an array or a cell, a result that is
% the element itself (the cell stays as it was), an empty result, a result that is not a scalar
% and a failing element.
c = {[], 'abc', {1, 2}, struct('a', {1, 2}), int8(1:3), sparse(3, 3), "s", true, 2 + 1i};
disp(cellfun(@numel, c))
disp(cellfun(@isempty, c))
disp(cellfun(@class, c, 'UniformOutput', false))
disp(arrayfun(@abs, [-1 -0 NaN -Inf 2.5]))
disp(cellfun(@upper, {'ab', "cd"}, 'UniformOutput', false))
disp(cellfun(@size, {ones(2, 3), []}, 'UniformOutput', false))
disp(cellfun(@max, {[1 5 2], []}, 'UniformOutput', false))
d = {1, [2 3]};
e = cellfun(@double, d, 'UniformOutput', false);
e{2}(1) = 9;
disp(d{2})
disp(cellfun(@str2double, {'1.5', 'x'}))
% A builtin that fills its output slot in place: each result its own.
disp(cellfun(@cellfun, {'isempty', 'length'}, {{[], 1}, {[1 2 3]}}, 'UniformOutput', false))
failing = {@() cellfun(@max, {[1 5 2], []}), @() cellfun(@sqrt, {4, {1}}), @() cellfun(@numel, {1}, {2})};
for i = 1:numel(failing)
  try
    g = failing{i};
    g()
  catch err
    disp(err)
  end
end
% An error raised inside the handle's callee is reported at the call, the loop stops; uncaught
% from the nested calls, with the place of each call.
g = @mod;
for k = 1:3
  try
    g(k)
  catch err
    fprintf('%d: %s\n', k, err);
  end
end
try
  cellfun(@(x) g(x), {1, 2});
catch err
  disp(err)
end
nest_fail(2)
