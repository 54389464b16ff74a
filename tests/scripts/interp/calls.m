% An interpolant is evaluated by calling it: query points of a line, coordinate arrays, an array
% of points one per row, or a cell of query vectors spanning a grid. Each row: interpolant, arguments.
line = griddedInterpolant([0 1 2], [10 20 30]);
plane = griddedInterpolant({[0 1 2], [0 1]}, [1 2; 3 4; 5 6]);
pairs = griddedInterpolant([0 1 2], [1 10; 2 20; 3 30]);
cases = {
    line,  {1.5}
    line,  {[0.5 1.5; 1 2]}
    line,  {[0.5; 1.5]}
    line,  {zeros(1, 0)}
    line,  {single(0.5)}
    line,  {{[0.5 1.5]}}
    line,  {[-1 3]}
    plane, {0.5, 0.5}
    plane, {[0.5 1; 2 0], [0.5 0; 1 1]}
    plane, {[0.5 0.5; 1 1; 2 0]}
    plane, {[1.5 0.25]}
    plane, {{[0.5 1], [0 1]}}
    pairs, {[0.5 1.5]}
    pairs, {0.5}
    line,  {'a'}
    line,  {1i}
    line,  {1, 2}
    plane, {[1 2 3]}
    plane, {[1; 2]}
    plane, {ones(2, 2, 2)}
    plane, {1, 2, 3}
    plane, {ones(2, 2), ones(3, 3)}
    plane, {{1}}
};
for k = 1:size(cases, 1)
    F = cases{k, 1};
    args = cases{k, 2};
    try
        v = F(args{:});
        fprintf('%d: %s %s\n', k, class(v), mat2str(v, 4));
    catch err
        fprintf('%d: %s\n', k, err);
    end
end
% The call works wherever the interpolant is held.
s.F = line;
c = {line};
f = @(x) line(x) * 2;
fprintf('%g %g %g\n', s.F(0.5), c{1}(0.5), f(0.5));
% Setting a public property checks the value as the constructor does; a refused value leaves the
% interpolant as it was. Each row: property, value.
sets = {
    'GridVectors',         {[2 1 0]}
    'GridVectors',         {[0 1 2 3]}
    'GridVectors',         {[0 2 4]}
    'GridVectors',         [0 1 4]
    'GridVectors',         {[0 1 2], [0 1]}
    'Values',              [1 2]
    'Values',              int8([1 2 3])
    'Values',              [1 2 4]
    'Method',              'none'
    'Method',              3
    'Method',              'nearest'
    'ExtrapolationMethod', 'quadratic'
    'ExtrapolationMethod', 'none'
};
for k = 1:size(sets, 1)
    F = griddedInterpolant([0 1 2], [10 20 30]);
    try
        assign(F, sets{k, 1}, sets{k, 2});
        outcome = 'set';
    catch err
        outcome = char(err);
    end
    fprintf('%s = %s: %s\n', sets{k, 1}, text_of(sets{k, 2}), outcome);
    fprintf('    %s %s %s/%s, F([1.5 5]) = %s\n', text_of(F.GridVectors), mat2str(F.Values), F.Method, ...
            F.ExtrapolationMethod, mat2str(F([1.5 5]), 4));
end
% A refused grid also takes back the method that the grid's check changed.
F = griddedInterpolant([0 1 2 3], [0 1 8 27], 'cubic');
try
    F.GridVectors = {[0 1 3]};
catch err
    disp(err)
end
fprintf('%s %s\n', F.Method, mat2str(F(1.5)));
% The back end's progress code and cache are the class's own: writes from outside are refused
% and leave the interpolant working.
F = griddedInterpolant({[0 1 2], [0 1]}, [1 2; 3 4; 5 6]);
writes = {'state = 4', 'cache = {}', 'cache{5} = int64([0 99999999])', 'cache{1} = int64(123456789)'};
for k = 1:numel(writes)
    try
        write_internal(F, k);
        fprintf('%s: written\n', writes{k});
    catch err
        fprintf('%s: %s\n', writes{k}, err);
    end
end
[v, e] = builtin::griddedInterpolant(F, {0.5, 0.5}, 4);
fprintf('%g [%s]\n', v, e);
F

function assign(F, name, value)
    switch name
        case 'GridVectors'
            F.GridVectors = value;
        case 'Values'
            F.Values = value;
        case 'Method'
            F.Method = value;
        case 'ExtrapolationMethod'
            F.ExtrapolationMethod = value;
    end
end

function write_internal(F, k)
    switch k
        case 1
            F.state = 4;
        case 2
            F.cache = {};
        case 3
            F.cache{5} = int64([0 99999999]);
        case 4
            F.cache{1} = int64(123456789);
    end
end

function t = text_of(v)
    if iscell(v)
        t = ['{' strjoin(cellfun(@(x) mat2str(x), v, 'UniformOutput', false), ', ') '}'];
    elseif ischar(v)
        t = [ v ];
    else
        t = mat2str(v, 'class');
    end
end
