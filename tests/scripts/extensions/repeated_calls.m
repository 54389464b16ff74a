% Calls repeated inside one statement, where a module's file is checked once.
% A module unloaded between two calls is opened again, not called through its old entry point.
for k = 1:3, y = accum_naive([1; 2], [k; 1], 2); clear_zvx('accum_naive'); disp(y'), end
% Statement calls: each result goes to ans, and a value taken from ans keeps its value.
for k = 1:3, max(k, 2); a = ans; accum_naive(1, k + 4, 1); disp([a ans]), end
for k = 1:2, max(k, 5), end
for k = 1:2, [m, i] = max([3 9 k]); disp([m i]), end
% A variable of a builtin's name hides it; cleared, the builtin is called again.
for k = 1:2, max = [7 8 9]; disp(max(k + 1)), clear max, disp(max(k, 1.5)), end
% Literal arguments and the output slot are reused from call to call: a module's result that a
% variable holds keeps its value through the next calls.
for k = 1:3, y = accum_naive(1, k, 1); z = accum_naive(1, 5, 1); w = max(k, 0.5); disp([y z w]), end
% The object a variable held before a module's result replaced it may take the next result in
% place: values taken from the variable (copies, cells, handles, struct fields) keep theirs.
for k = 1:3, y = accum_naive(1, k, 1); c{k} = y; h{k} = @() y; s(k).a = y; t = y; y = accum_naive(1, 10 * k, 1); disp([t y]), end
disp([c{:}; h{1}() h{2}() h{3}(); s.a])
% One call site giving scalars, then a column, then a scalar again: each result whole.
for n = [1 1 3 1], y = accum_naive([1; 2], [10; 20], n); disp(size(y)), disp(y'), end
% Variables given to a module keep their values: the target among the inputs, one variable given
% three times, a value another variable shares, a variable changed in place between calls.
x = 2; y = 5;
for k = 1:3, y = accum_naive(1, y, 1); z = accum_naive(x, x, x); w = x; v = accum_naive(1, w, 1); disp([x y w v]), disp(z'), x = x + 1; end
c = {1, y}; t = accum_naive(c{:}, 2); disp([c{:} t'])
