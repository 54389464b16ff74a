% T(rows,vars) over every kind of variable: reference with repeated rows and logical masks,
% a one-row value spread over listed rows, growth (the new rows hold default elements) and
% row deletion; each result is read back through dot access.
kinds = {
    'double',      [1; 2; 3; 4; 5],                                 9
    'int8',        int8([1; 2; 3; 4; 5]),                           int8(-9)
    'two columns', [(1:5)' (11:15)'],                               [0 -1]
    'sparse',      sparse([1; 0; 3; 0; 5]),                         sparse(7)
    'string',      ["a"; "b"; "c"; "d"; "e"],                       "z"
    'cell',        {1; 'two'; 3; 4; 5},                             {'w'}
    'datetime',    datetime(2020, 1, (1:5)'),                       datetime(2021, 6, 1)
    'categorical', categorical({'a'; 'b'; 'a'; 'c'; 'b'}),          categorical({'d'})
    'nested',      table((1:5)', 'VariableNames', {'n'}),           table(9, 'VariableNames', {'n'})
};
ops = {
    'R = T([3 1 3], :);'
    'R = T(logical([1 0 1 0 0]), "x");'
    'R = T([], :);'
    'R = T; R([2 4], 1) = table(w);'
    'R = T; R(7, ''x'') = table(w);'
    'R = T; R([1 1 5], :) = [];'
    'R = T; R(logical([1 0 0 0 1]), :) = [];'
    'R = T; R(:, 1) = table(w);'
};
for k = 1:size(kinds, 1)
    T = table(kinds{k, 2}, 'VariableNames', {'x'});
    w = kinds{k, 3};
    for j = 1:numel(ops)
        fprintf('%s: %s ->\n', kinds{k, 1}, ops{j});
        try
            eval(ops{j});
            fprintf('%dx%d, %s\n', size(R, 1), size(R, 2), class(R.x));
            disp(R.x);
        catch e
            disp(e);
        end
    end
end
