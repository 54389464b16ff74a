% Method fallbacks with their warnings, and the refusals of grids, values and methods.
G = griddedInterpolant({[1 2 3], [0 1]}, ones(3, 2), 'cubic');
fprintf('two-point grid: %s/%s\n', G.Method, G.ExtrapolationMethod);
G = griddedInterpolant({[0 1 3 4]}, [1 2 3 4], 'cubic');
fprintf('uneven grid: %s/%s\n', G.Method, G.ExtrapolationMethod);
G = griddedInterpolant({[0 1 2 3]}, [1 2 3 4], 'cubic');
fprintf('even grid: %s/%s\n', G.Method, G.ExtrapolationMethod);
G = griddedInterpolant({single([0 1 2 3])}, [1 2 3 4], 'cubic');
fprintf('even single grid: %s\n', G.Method);
G = griddedInterpolant({[0 1 2], [0 1 2]}, magic(3), 'pchip', 'next');
fprintf('one-dimensional methods on a plane: %s/%s\n', G.Method, G.ExtrapolationMethod);
G = griddedInterpolant({[0 1 2], [0 1 2]}, magic(3), 'nearest');
fprintf('nearest on a plane: %s/%s\n', G.Method, G.ExtrapolationMethod);
% Each row: grid, values, method, extrapolation; the constructor's error is shown.
refused = {
    {[1 1 2]},          [1 2 3],            'linear', 'linear'
    {[3 NaN 1]},        [1 2 3],            'linear', 'linear'
    {[2 1 NaN]},        [1 2 3],            'linear', 'linear'
    {[0 Inf]},          [1 2],              'linear', 'linear'
    {[1 2 3]},          [1 2 3 4],          'linear', 'linear'
    {[1 2 3]},          int32([1 2 3]),     'linear', 'linear'
    {[1 2 3]},          sparse([1 2 3]),    'linear', 'linear'
    {[1 2 3]},          [1 2 3],            3,        'linear'
    {[1 2 3]},          [1 2 3],            'none',   'linear'
    {[1 2 3]},          [1 2 3],            'Linear', 'linear'
    {[1 2 3]},          [1 2 3],            'linear', 'quadratic'
    {},                 [1 2 3],            'linear', 'linear'
    {ones(2, 2)},       [1 2 3],            'linear', 'linear'
    {[1 2 3], single([1 2])}, ones(3, 2),   'linear', 'linear'
    {[1 2 3], [1 2] + 1i}, ones(3, 2),      'linear', 'linear'
    {[1 2 3] + 1i},     [1 2 3],            'linear', 'linear'
    {sparse([1 2 3])},  [1 2 3],            'linear', 'linear'
    {[1 2 3], [1 2]},   [1 2 3],            'linear', 'linear'
    {[1 2 3]},          5,                  'linear', 'linear'
    {int8([1 2 3])},    [1 2 3],            'linear', 'linear'
    {[1]},              [1 2 3],            'linear', 'linear'
};
for k = 1:size(refused, 1)
    try
        G = griddedInterpolant(refused{k, 1}, refused{k, 2}, refused{k, 3}, refused{k, 4});
        fprintf('%d: accepted\n', k);
    catch err
        fprintf('%d: %s\n', k, err);
    end
end
% Accepted forms: a column grid vector, complex values, "none" for extrapolation.
G = griddedInterpolant({[1; 2; 3]}, [1 2 3] + 2i, 'linear', 'none');
[v, e] = builtin::griddedInterpolant(G, {[1.5 4]}, 4);
disp(v)
% The progress code: a rejected grid leaves the object unready until the grid is set again.
G = griddedInterpolant([0 1 2], [10 20 30]);
fprintf('state %d\n', G.state);
disp(builtin::griddedInterpolant(G, {[1 1 2]}, 5))
fprintf('state %d\n', G.state);
[~, e] = builtin::griddedInterpolant(G, {0.5}, 3);
disp(e)
disp(builtin::griddedInterpolant(G, 9))
disp(builtin::griddedInterpolant(G, {[0 2 4]}, 5))
fprintf('state %d\n', G.state);
disp(builtin::griddedInterpolant(G, 9))
fprintf('state %d\n', G.state);
[v, e] = builtin::griddedInterpolant(G, {[1 2]}, 3);
disp(v')
% Entry errors: no input, codes outside 2 to 9, wrong counts, another object.
calls = {{}, {1}, {0}, {-3}, {10}, {'x'}, {5}, {G, 1, 9}};
for k = 1:numel(calls)
    try
        builtin::griddedInterpolant(calls{k}{:});
        fprintf('call %d: no error\n', k);
    catch err
        fprintf('call %d: %s\n', k, err);
    end
end
disp(builtin::griddedInterpolant(struct('a', 1), 9))
