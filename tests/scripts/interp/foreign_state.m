% The back end holds the derived facts of an object against its grid and values before it
% evaluates: an object whose state was written by hand is refused, never read past its arrays.
% Each row changes one part of a ready two-dimensional interpolant.
changes = {
    'cache{5} = int64([0 99999999])'
    'cache{1} = int64(123456789)'
    'cache{1} = int64(-1)'
    'cache{4} = int64(-5)'
    'cache{3} = int64(1)'
    'cache{6} = int64(600)'
    'cache{7} = int8(99)'
    'cache{8} = int8(-1)'
    'cache = {}'
    'GridVectors = {[0 1 2]}'
    'GridVectors = {[0 1 2], [0 1], [0 1]}'
    'GridVectors = {[0 1 2], single([0 1])}'
    'GridVectors = {[0 1 2], [0 1 2]}'
    'GridVectors = {[0 1 2], ones(2, 2)}'
    'GridVectors = {}'
    'GridVectors = 7'
    'Values = [1 2]'
    'Values = [1 2 3 4 5 6]'
    'Values = ones(3, 2, 2)'
    'Values = int8([1 2; 3 4; 5 6])'
    'Values = {1}'
    'Values = sparse([1 2; 3 4; 5 6])'
    'state = {}'
    'GridVectors = {[0; 1; 2], [0 1]}'
};
for k = 1:numel(changes)
    G = ready();
    eval(['G.' changes{k} ';']);
    [~, e3] = builtin::griddedInterpolant(G, {0.5, 0.5}, 3);
    [~, e4] = builtin::griddedInterpolant(G, {[0.5 0.5; 1 1]}, 4);
    [~, e4n] = builtin::griddedInterpolant(G, {0.5, 0.5}, 4);
    fprintf('%s: [%s] [%s] [%s]\n', changes{k}, e3, e4, e4n);
end
% Construction steps read the cache too: counts that do not fit its arrays are refused.
for k = [3 4 5 8 9]
    G = ready();
    eval(['G.' changes{k} ';']);
    fprintf('%s: [%s] [%s]\n', changes{k}, builtin::griddedInterpolant(G, [1 2; 3 4; 5 6], 6), ...
            builtin::griddedInterpolant(G, 'nearest', 7));
end
% A grid whose point count passes the int64 range keeps the largest count, not a wrapped one.
G = griddedInterpolant();
disp(builtin::griddedInterpolant(G, repmat({[0 1]}, 1, 64), 5))
disp(G.cache{3})

function G = ready()
    G = griddedInterpolant();
    builtin::griddedInterpolant(G, {[0 1 2], [0 1]}, 5);
    builtin::griddedInterpolant(G, [1 2; 3 4; 5 6], 6);
    builtin::griddedInterpolant(G, 9);
end
