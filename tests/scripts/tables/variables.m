% movevars, removevars, renamevars, addvars, convertvars and the kind predicates; names and
% values are read back, with row names and dimension names carried along.
T = array2table([1 2 3 4], 'VariableNames', {'a', 'b', 'c', 'd'}, 'RowNames', {'r'});
T = table(T.a, T.b, T.c, T.d, 'VariableNames', {'a', 'b', 'c', 'd'}, 'RowNames', {'r'}, 'DimensionNames', {'Obs', 'Vars'});
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
cases = {
    'table2array(movevars(T, ''b''))'
    'names(movevars(T, [3 1]))'
    'names(movevars(T, ''d'', ''Before'', ''b''))'
    'names(movevars(T, ''a'', ''after'', ''c''))'
    'names(movevars(T, ''a'', ''Aft'', 0))'
    'names(movevars(T, ''a'', ''After'', 5))'
    'names(movevars(T, ''a'', ''Before'', 5))'
    'movevars(T, ''a'', ''After'', 6)'
    'movevars(T, ''a'', ''Before'', 0)'
    'names(movevars(T, [1 1]))'
    'table2array(movevars(T, [1 1]))'
    'movevars(T, ''a'', ''After'')'
    'movevars(timetable(hours(1), 1), 1)'
    'movevars(T, ''z'')'
    'movevars(T, ''a'', ''After'', ''z'')'
    'movevars(T, ''a'', ''After'', 1.5)'
    'movevars(T, ''a'', ''After'', [true true false false])'
    'movevars(T, ''a'', ''After'', {1})'
    'names(movevars(T, [false true]))'
    'getfield(movevars(T, ''a''), ''RowNames'')'
    'table2array(removevars(T, [2 2 4]))'
    'names(removevars(T, []))'
    'removevars(T, true(1, 5))'
    'size(removevars(T, 1:4))'
    'getfield(removevars(T, 1:4), ''RowNames'')'
    'size(removevars(array2table(zeros(5, 2)), [1 2]))'
    'removevars(T, 0)'
    'removevars(T, 1.5)'
    'removevars(T, {1})'
    'removevars(T, ["a" "q"])'
    'names(removevars(T, @(v) v > 2))'
    'removevars(T, @(v) v)'
    'T2 = renamevars(T, ''a'', ''b'')'
    'names(renamevars(T, ''a'', ''a''))'
    'T2 = renamevars(T, ''a'', ''Obs'')'
    'T2 = renamevars(T, {''a'', ''b''}, {''b'', ''a''})'
    'names(renamevars(T, [1 2], ["p" "q"]))'
    'T2 = renamevars(T, 1, 5)'
    'T2 = renamevars(T, 1, {''p'', ''q''})'
    'T2 = renamevars(T, 1, '''')'
    'names(renamevars(T, [1 1], {''p'', ''q''}))'
    'getfield(renamevars(T, ''a'', ''x''), ''RowNames'')'
    'names(addvars(table([1; 2], [3; 4], ''VariableNames'', {''x'', ''Var3''}), [5; 6], [7; 8]))'
    'names(addvars(table([1; 2], [3; 4], ''VariableNames'', {''x'', ''Var3_1''}), [5; 6]))'
    'names(addvars(table([1; 2], [3; 4], ''VariableNames'', {''Var3'', ''Var3_1''}), [5; 6]))'
    'names(addvars(table([1; 2], ''VariableNames'', {''Var2''}, ''DimensionNames'', {''Var1'', ''D''}), [5; 6], ''Before'', 1))'
    'addvars(timetable(hours(1), 1), 2)'
    'names(addvars(T))'
    'addvars(T, ''abc'')'
    'addvars(T, 5, ''b'')'
    'names(addvars(T, "s"))'
    'names(addvars(T, 5, ''Before'', ''c''))'
    'names(addvars(T, 5, ''AF'', 0))'
    'names(addvars(T, 5, 6, ''bef'', 2, ''newvar'', {''p'', ''q''}))'
    'addvars(T, 5, ''After'', 1, ''Before'', 2)'
    'addvars(T, 5, ''After'', -1)'
    'addvars(T, 5, ''Before'', 0)'
    'names(addvars(T, 5, ''Before'', 5))'
    'addvars(T, 5, ''Before'', 6)'
    'addvars(T, 5, ''After'', 1.5)'
    'addvars(T, 5, ''Before'', [true true])'
    'addvars(T, 5, ''After'', ''zz'')'
    'addvars(T, [5; 6])'
    'size(addvars(array2table(zeros(3, 0)), [1; 2]))'
    'addvars(T, 5, ''NewVariableNames'', {''p'', ''q''})'
    'addvars(T, 5, ''NewVariableNames'', {''a''})'
    'addvars(T, 5, ''After'', 1, "Before", 2)'
    'getfield(addvars(T, 5), ''RowNames'')'
    'class(convertvars(T, ''a'', ''string'').a)'
    'class(convertvars(T, @isnumeric, ''int8'').d)'
    'convertvars(T, ''a'', ''Double'')'
    'convertvars(T, ''a'', '''')'
    'convertvars(T, ''a'', [''ab''; ''cd''])'
    'convertvars(T, ''a'', @(v) [v; v])'
    'convertvars(T, ''a'', @(v) error(''no conversion''))'
    'convertvars(timetable(hours(1), 1), 1, ''double'')'
    'convertvars(T, 1)'
    'names(convertvars(T, false(1, 4), ''string''))'
    'istable(5)'
    'istable(T, T)'
    'istabular(T)'
    'istimetable(T)'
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
% As a statement renamevars has nowhere to put its result; assigned, the same call works.
try
    renamevars(T, 'a', 'x')
catch e
    disp(e)
end
T2 = renamevars(T, 'a', 'x');
disp(names(T2))
% The input table is never changed.
disp(names(T))
disp(table2array(T))
