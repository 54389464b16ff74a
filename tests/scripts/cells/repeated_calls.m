% One function called for many elements: every call gets its own arguments and gives results
% of its own, whatever the earlier calls kept, and a failing call reports as a single call would.
cases = {
    % results that are the callee's argument, or a builtin's input handed back
    'arrayfun(@(x) x, 1:3, ''UniformOutput'', false)'
    'cellfun(@(x) x, {1, ''a'', [2 3]}, ''UniformOutput'', false)'
    'cellfun(@double, {1, 2, 3}, ''UniformOutput'', false)'
    'cellfun(@squeeze, {1, [2 3]}, ''UniformOutput'', false)'
    'arrayfun(@(s) s, struct(''a'', {1, 2}))'
    % calls inside calls, in the base workspace and in a function's
    'cellfun(@(v) sum(cellfun(@(w) w * v, {1, 2})), {10, 20})'
    'depth(4)'
    'offset_all({1, 2, 3})'
    % feval itself: several results, a function named by text, a statement call
    'feval(''minus'', 10, 4)'
    'feval(@(varargin) numel(varargin), 1, 2, 3)'
    % a failure at a later element
    'cellfun(@second_fails, {[1 2], 3})'
    'arrayfun(@(x) x(2), 4:6)'
    'cellfun(@(x, y) x + y, {1, 2}, {3, ''ab''})'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
% The callee clears the caller's workspace at every call: the calls still give their results
% and no hidden variable is left behind.
a = 1;
r = cellfun(@clearing, {1, 2, 3});
disp(r)
disp(numel(who))
% Several results of feval, and its result variables leave nothing behind either.
clear
[m, i] = feval(@max, [3 9 2]);
disp([m i])
disp(who)
% Uncaught, a later element's failure shows the whole location chain.
cellfun(@second_fails, {[1 2], 3})
