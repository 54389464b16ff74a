% Every family's order or size is a whole number, at least 0: NaN, Inf, a negative and a
% fractional one are refused with the family's message (compar takes a matrix, not an order).
% Each row: family, the arguments before the order, the arguments after it.
families = {
    'cauchy',      {},  {}
    'chow',        {},  {}
    'circul',      {},  {}
    'cycol',       {},  {}
    'fiedler',     {},  {}
    'gcdmat',      {},  {}
    'integerdata', {5}, {1}
    'jordbloc',    {},  {}
    'lehmer',      {},  {}
    'minij',       {},  {}
    'normaldata',  {},  {1}
    'orthog',      {},  {}
    'pei',         {},  {}
    'poisson',     {},  {}
    'uniformdata', {},  {1}
};
orders = {NaN, Inf, -1, 2.5, 0, 2};
for f = 1:size(families, 1)
    parts = {};
    for k = 1:numel(orders)
        try
            A = gallery(families{f, 1}, families{f, 2}{:}, orders{k}, families{f, 3}{:});
            parts{end + 1} = sprintf('%g: %dx%d', orders{k}, size(A, 1), size(A, 2));
        catch err
            parts{end + 1} = sprintf('%g: %s', orders{k}, err);
        end
    end
    fprintf('%s\n    %s\n', families{f, 1}, strjoin(parts, sprintf('\n    ')));
end
% The two-element size of cycol and the size vectors and per-dimension sizes of the data.
calls = {{'cycol', [-1 4]}, {'cycol', [3 -2]}, {'cycol', [2 0]}, {'uniformdata', [2 -1], 1}, ...
         {'uniformdata', [2 0], 1}, {'normaldata', 2, -1, 1}, {'integerdata', 5, 0, 3, 1}};
for k = 1:numel(calls)
    try
        A = gallery(calls{k}{:});
        fprintf('%s %s: %s\n', calls{k}{1}, mat2str(calls{k}{2}), mat2str(size(A)));
    catch err
        fprintf('%s %s: %s\n', calls{k}{1}, mat2str(calls{k}{2}), err);
    end
end
