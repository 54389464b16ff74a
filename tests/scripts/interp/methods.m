% One-dimensional methods inside and outside the grid, cubic methods on two points, NaN queries,
% and a two-dimensional grid: each row is method, extrapolation, queries, through scattered points.
cases = {
    'previous', 'none',    [1 1.5 -1]
    'next',     'next',    [1 1.5 -1 5]
    'nearest',  'nearest', [0.5 0.4 -1 5]
    'linear',   'linear',  [-1 2 3]
    'previous', 'previous', [-1 5 2]
    'linear',   'none',    [0 -0.5 2.5]
};
for k = 1:size(cases, 1)
    G = griddedInterpolant([0 1 2], [10 20 30], cases{k, 1}, cases{k, 2});
    [v, e] = builtin::griddedInterpolant(G, {cases{k, 3}}, 4);
    fprintf('%s/%s: %s [%s]\n', cases{k, 1}, cases{k, 2}, mat2str(v), e);
end
% A NaN query gives NaN under every method, inside a line and beside it.
methods = {'next', 'previous', 'nearest', 'linear', 'pchip', 'spline', 'makima'};
for k = 1:numel(methods)
    G = griddedInterpolant([0 1 2 3], [0 1 4 9], methods{k}, methods{k});
    v = at(G, {[NaN 1 NaN]}, 4);
    w = at(G, {[NaN 0 1 2 3 0.5]}, 3);
    fprintf('%s NaN: %s %s\n', methods{k}, mat2str(v), mat2str(w'));
end
% pchip continues its end cubic; every cubic method on two points is the straight line.
G = griddedInterpolant([0 1 2 3], [0 1 4 9], 'pchip', 'pchip');
disp(at(G, {-1}, 3))
two = {'pchip', 'cubic', 'spline', 'makima'};
for k = 1:numel(two)
    G = griddedInterpolant([0 1], [0 2], two{k});
    fprintf('%s on two points: %s, Method %s\n', two{k}, mat2str(at(G, {[0.5 -1]}, 4)), G.Method);
end
% Cubic methods pass through the data; spline reproduces a cubic exactly, pchip keeps monotone data monotone.
x = [0 0.5 1.5 2 3.5 4];
cubic_values = x.^3 - 2*x;
G = griddedInterpolant(x, cubic_values, 'spline');
q = linspace(-1, 5, 13);
fprintf('spline error on a cubic below 1e-12: %d\n', double(max(abs(at(G, {q}, 3)' - (q.^3 - 2*q))) < 1e-12));
for k = 1:numel(two)
    G = griddedInterpolant([0 1 2 3 4], [0 1 1 5 6], two{k});
    fprintf('%s at the samples: %s\n', two{k}, mat2str(at(G, {[0 1 2 3 4]}, 4)));
end
G = griddedInterpolant([0 1 2 3 4 5], [0 0.1 0.2 5 5.1 9], 'pchip');
y = at(G, {linspace(0, 5, 201)}, 3);
fprintf('pchip monotone: %d\n', double(all(diff(y) >= 0)));
% Two dimensions: query vectors span a grid, scattered points are evaluated one by one.
G = griddedInterpolant({[0 1], [0 1 2]}, [1 2 3; 4 5 6], 'linear', 'linear');
disp(at(G, {0.5, [0 2]}, 3))
disp(at(G, {[0 1], [0 1 2]}, 3))
disp(at(G, {[0.5 1 -1], [2 0.5 1]}, 4))
disp(at(G, {[0.5 2; 1 0.5; -1 1]}, 4))
G = griddedInterpolant({[0 1 2], [0 1 2]}, magic(3), 'spline', 'spline');
disp(at(G, {[0.25 1.5], [0.5 1.75]}, 3))
disp(at(G, {[0.25 1.5 0.25 1.5], [0.5 0.5 1.75 1.75]}, 4))
% A NaN sample spreads over its spline line rather than failing the evaluation; in two
% dimensions a NaN coordinate gives NaN at its points only.
G = griddedInterpolant([0 1 2 3 4], [0 1 NaN 3 4], 'spline');
disp(at(G, {[0.5 3.5]}, 4))
G = griddedInterpolant({[0 1 2 3], [0 1 2 3]}, magic(4), 'spline');
disp(at(G, {[NaN 1.5], [1 NaN]}, 4))
disp(at(G, {[NaN 1.5], [1 2]}, 3))

% Evaluation through the back end: the result, or the error text when there is one.
function v = at(G, q, op)
    [v, e] = builtin::griddedInterpolant(G, q, op);
    if e ~= ""
        v = e;
    end
end
