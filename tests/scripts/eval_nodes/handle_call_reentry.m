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
