% Grid arrays to grid vectors, the shapes of results, value types and the evaluation refusals.
X1 = repmat([1; 2; 3], 1, 4);
X2 = repmat([10 20 30 40], 3, 1);
grids = {{X1, X2}, {X2, X1}, {[1; 2; 3; 4; 5]}, {1:5}, {zeros(0, 1)}, {X1, X2, X1}, ...
         {single(X1), X2}, {X1 + 1i, X2}, {sparse(X1), X2}, {int8(X1), X2}, {X1, zeros(3, 0)}, ...
         {[1 2; NaN 2], [3 4; 3 4]}, cell(1, 0), [1 2], {X1; X2}};
for k = 1:numel(grids)
    [c, e] = builtin::griddedInterpolant(grids{k}, 2);
    if e == ""
        fprintf('%d: %s\n', k, strjoin(cellfun(@mat2str, c, 'UniformOutput', false), ' '));
    else
        fprintf('%d: %s (%s)\n', k, e, class(c));
    end
end
% A large grid goes through the parallel test with the same outcome.
A = repmat((1:40)', 1, 50);
B = repmat(1:50, 40, 1);
[c, e] = builtin::griddedInterpolant({A, B}, 2);
fprintf('large ndgrid: %d %d [%s]\n', numel(c{1}), numel(c{2}), e);
B(7, 9) = 0;
[c, e] = builtin::griddedInterpolant({A, B}, 2);
fprintf('large broken ndgrid: %s\n', e);
% Result shapes: a value vector gives a column for query vectors and the query's shape for points.
G = griddedInterpolant([0 1 2], [10 20 30]);
shapes = {{{[0 1]}, 3}, {{[0; 1]}, 3}, {{zeros(1, 0)}, 3}, {{[0 1 2; 0.5 1.5 2]}, 4}, {{[0.5 1]}, 4}, ...
          {{[0.5; 1]}, 4}, {{1}, 4}, {{single([0.5 1])}, 4}};
for k = 1:numel(shapes)
    show(sprintf('shape %d', k), G, shapes{k}{:});
end
% Several values per grid point: pages follow the grid dimensions.
G = griddedInterpolant({[0 1 2]}, [1 10 100; 2 20 200; 3 30 300]);
[v, e] = builtin::griddedInterpolant(G, {[0.5 1.5]}, 4);
disp(v)
[v, e] = builtin::griddedInterpolant(G, {[0.5 1.5]}, 3);
disp(v)
% Value types follow the values; a single query is converted to the grid's type.
G = griddedInterpolant({[0 1 2]}, single([1 2 4]));
[v, e] = builtin::griddedInterpolant(G, {[0.5 1.5]}, 4);
fprintf('%s %s\n', class(v), mat2str(v));
G = griddedInterpolant({single([0 1 2])}, [1 2 4] * (1 + 1i), 'pchip');
[v, e] = builtin::griddedInterpolant(G, {[0.5 1.5]}, 3);
fprintf('%s %s\n', class(v), mat2str(v));
% Two dimensions: one array of points, N coordinate arrays, and the refusals.
G = griddedInterpolant({[0 1], [0 1 2]}, [1 2 3; 4 5 6]);
queries = {{{[0 0; 1 2; 0.5 1; 0 1; 1 0]}, 4}, {{ones(3, 4) * 0.5, ones(3, 4)}, 4}, ...
           {{zeros(3, 4), zeros(4, 3)}, 4}, {{1, 2, 3}, 4}, {{1, 2, 3}, 3}, {{1, single(2)}, 3}, ...
           {{1i, 2}, 3}, {{sparse(1), 2}, 3}, {{int8(1), 2}, 3}, {[1 2], 3}, {{1; 2}, 4}, ...
           {{ones(2, 2), 1}, 3}};
for k = 1:numel(queries)
    show(sprintf('query %d', k), G, queries{k}{:});
end
% Refused values leave the object with a grid only, which evaluation refuses.
refused = builtin::griddedInterpolant(G, 5, 6);
[~, e] = builtin::griddedInterpolant(G, {0.5, 1}, 3);
disp(e)
[~, e] = builtin::griddedInterpolant(struct('a', 1), {0.5, 1}, 4);
disp(e)
try
    [v, e] = builtin::griddedInterpolant(G, {0.5, 1}, 1, 3);
catch err
    disp(err)
end

% The result's size and elements, or the error text.
function show(label, G, q, op)
    [~, e] = builtin::griddedInterpolant(G, q, op);
    if e ~= ""
        fprintf('%s: %s\n', label, e);
    else
        [v, ~] = builtin::griddedInterpolant(G, q, op);
        fprintf('%s: %s %s\n', label, mat2str(size(v)), mat2str(v));
    end
end
