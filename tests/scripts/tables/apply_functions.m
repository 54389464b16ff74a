% varfun and rowfun: results gathered per variable or per row, options, names and the errors.
T = table([1;2;3], [4;5;6], 'VariableNames', {'x', 'y'});
R = table([1;2], {'p';'q'}, 'VariableNames', {'n', 'c'}, 'RowNames', {'r1', 'r2'}, 'DimensionNames', {'Obs', 'Vars'});
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
cases = {
    'R1 = varfun(@sum, T)'
    'varfun(@(v) v * 2, T)'
    'names(varfun(@(v) v, T, ''InputVariables'', [2 2]))'
    'names(varfun(@max, T, ''InputVariables'', ''y''))'
    'varfun(@sum, T, ''OutputFormat'', ''uniform'')'
    'varfun(@(v) v'', T, ''outputformat'', ''unif'')'
    'varfun(@(v) {v}, T, ''OutputFormat'', ''uniform'')'
    'varfun(@(v) v(1:2), T, ''OutputFormat'', ''cell'')'
    'size(varfun(@sum, table(), ''OutputFormat'', ''uniform''))'
    'varfun(@sum, T, ''InputVariables'', false(1, 2), ''OutputFormat'', ''cell'')'
    'getfield(varfun(@(v) v, R, ''InputVariables'', 1), ''RowNames'')'
    'size(getfield(varfun(@(v) v(1), R, ''InputVariables'', 1), ''RowNames''))'
    'varfun(@(v) disp(v), T)'
    'varfun(@sum, timetable(hours(1), 1))'
    'varfun(1, T)'
    'varfun(@sum, T, ''InputVariables'', ''z'')'
    'varfun(@(v) v(1:v(1)), T)'
    'varfun(@(v) v(1:v(1) - 3), T)'
    'varfun(@(v) error(''boom''), T)'
    'rowfun(@(a, b) a + b, T)'
    'rowfun(@(a, b) disp(a), T)'
    'rowfun(@(a, b) a * b, T, ''OutputFormat'', ''uniform'')'
    'rowfun(@(a, b) [a b], T, ''OutputFormat'', ''cell'')'
    'rowfun(@(v) sum(v), T, ''SeparateInputs'', false)'
    'rowfun(@(a, b) max([a b]), T, ''NumOutputs'', 2, ''OutputVariableNames'', {''m'', ''i''})'
    'rowfun(@(a, b) max([a b]), T, ''OutputVariableNames'', ["m" "i"], ''OutputFormat'', ''uniform'')'
    'rowfun(@(a) a * 10, T, ''InputVariables'', ''y'')'
    'rowfun(@(n, c) [c num2str(n)], R, ''ExtractCellContents'', true, ''OutputFormat'', ''cell'')'
    'rowfun(@(n, c) class(c), R, ''OutputFormat'', ''cell'')'
    'rowfun(@(n, c) n, R)'
    'size(rowfun(@(a, b) a, table(zeros(0, 1), zeros(0, 1))))'
    'rowfun(@(a, b) a, T, ''NumOutputs'', -1)'
    'rowfun(@(a, b) a, T, ''NumOutputs'', 1, ''OutputVariableNames'', {''p'', ''q''})'
    'rowfun(@(v) v, R, ''SeparateInputs'', false)'
    'rowfun(@(a, b) a, T, ''OutputVariableNames'', ''RowNames'')'
    'rowfun(@(a, b) [a; a], T)'
    'rowfun(@sum, 5)'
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
% Called with no output wanted, a function with no result runs once per row and nothing is returned.
rowfun(@(a, b) fprintf('%d,', a), T, 'NumOutputs', 0, 'OutputFormat', 'cell');
fprintf('\n');
% The inputs are never changed.
disp(T)
