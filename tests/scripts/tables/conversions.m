% table2array, table2cell, table2struct, table2timetable and timetable2table.
x = [1; 2; 3];
c2 = {1, 'a'; 2, 'b'; 3, 'c'};
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
pick = @(s, k) s(k);
item = @(c, k) c{k};
cases = {
    'table2array(array2table(magic(3)))'
    'size(table2array(array2table(zeros(0, 3))))'
    'size(table2array(array2table(zeros(4, 0))))'
    'size(table2array(table(cell(0, 1))))'
    'table2array(table({1; ''x''}))'
    'table2array(table([''ab''; ''cd''; ''ef'']))'
    'size(table2array(table(zeros(3, 2, 4))))'
    'size(table2array(table(zeros(3, 2), zeros(3, 3))))'
    'table2array(table(zeros(3, 2), zeros(3, 2, 3)))'
    'size(table2array(table(zeros(3, 2, 3), zeros(3, 5, 3))))'
    'table2array(table({1; 2}, [1; 2]))'
    'table2array(table({1; 2}, {3; 4}))'
    'table2array(table({''a''; ''b''}, [1; 2], ["s"; "t"]))'
    'table2array(table(int8([1; 2]), [3; 4]))'
    'table2array(timetable(hours(1), 1))'
    'table2array(table(1), 2)'
    'table2cell(table([1; 2], {''p''; ''q''}))'
    'table2cell(table({1, ''x''; 2, ''y''}))'
    'table2cell(table([1 2 3; 4 5 6]))'
    'table2cell(table(["s"; "t"]))'
    'table2cell(table(hours([1; 2]), datetime(2020, 1, [1; 2])))'
    'table2cell(table(sparse([1 0; 0 2]), struct(''a'', {1; 2}), zeros(2, 2, 2)))'
    'size(item(table2cell(table(zeros(2, 2, 2))), 2))'
    'table2cell(table(table([5; 6])))'
    'size(table2cell(array2table(zeros(0, 3))))'
    'size(table2cell(array2table(zeros(2, 0))))'
    'table2cell(timetable(hours(1), 1))'
    'size(table2struct(table(x, [''abcde''; ''fghij''; ''klmno''], ''VariableNames'', {''x'', ''name''})))'
    'pick(table2struct(table(x, [''abcde''; ''fghij''; ''klmno''], ''VariableNames'', {''x'', ''name''})), 3)'
    'pick(table2struct(table({1; ''a''; [1 2; 3 4]})), 3).Var1'
    'pick(table2struct(table(c2)), 2).Var1'
    'size(pick(table2struct(table(zeros(3, 2, 4))), 1).Var1)'
    'pick(table2struct(table(sparse([0 1 0; 0 0 0; 2 0 3]))), 1).Var1'
    'nnz(pick(table2struct(table(sparse([0 1 0; 0 0 0; 2 0 3]))), 2).Var1)'
    'pick(table2struct(table(struct(''f'', {1; 2; 3}, ''g'', {4; 5; 6}))), 2).Var1'
    'size(pick(table2struct(table(repmat(struct(''f'', 1), 3, 2))), 1).Var1)'
    'table2struct(table(x), ''toscalar'', true).Var1'
    'table2struct(table(x), ''To'', 1).Var1'
    'size(table2struct(table(x), ''ToScalar'', false))'
    'table2struct(table(x), ''ToScalar'')'
    'table2struct(table(x), ''ToScalar'', true, 1)'
    'table2struct(table(hours(x)))'
    'table2struct(table(hours(x)), ''ToScalar'', true).Var1'
    'size(table2struct(array2table(zeros(0, 2))))'
    'table2struct(timetable(hours(1), 1))'
    'size(table2struct(array2table(zeros(3, 0))))'
    'names(table2timetable(table(hours(x), x, x, ''VariableNames'', {''Date'', ''X'', ''Y''})))'
    'getfield(table2timetable(table(hours(x), x, x, ''VariableNames'', {''Date'', ''X'', ''Y''})), ''RowTimes'')'
    'names(table2timetable(table(x, hours(x))))'
    'size(table2timetable(table(hours(x))))'
    'names(table2timetable(table(x, ''RowNames'', {''a'', ''b'', ''c''}), ''SampleRate'', 100))'
    'getfield(table2timetable(table(x, ''RowNames'', {''a'', ''b'', ''c''}), ''SampleRate'', 100), ''RowTimes'')'
    'table2timetable(table(x, ''VariableNames'', {''Row''}, ''RowNames'', {''a'', ''b'', ''c''}), ''SampleRate'', 1)'
    'table2timetable(table(x, ''VariableNames'', {''Time''}), ''RowTimes'', hours(x))'
    'names(table2timetable(table(hours(x), x, ''VariableNames'', {''Time'', ''v''})))'
    'table2timetable(table(x))'
    'table2timetable(table(x), ''RowTimes'', ''Var1'')'
    'table2timetable(table(x), ''RowTimes'', ''nope'')'
    'table2timetable(table(x), ''RowTimes'', '''')'
    'table2timetable(table(x), ''RowTimes'', 5)'
    'table2timetable(table(x), ''RowTimes'', [hours(x) hours(x)])'
    'size(table2timetable(table(x), ''RowTimes'', hours(x'')))'
    'table2timetable(table(x), ''RowTimes'', hours(1:2))'
    'size(table2timetable(table(), ''RowTimes'', hours(x)))'
    'table2timetable(table(x), ''SampleRate'', 1, ''TimeStep'', hours(1))'
    'table2timetable(table(x), ''RowTimes'', hours(x), ''StartTime'', hours(1))'
    'table2timetable(table(x), ''StartTime'', hours(1))'
    'table2timetable(table(x), ''TimeStep'', calmonths(1))'
    'table2timetable(table(x), ''TimeStep'', 1)'
    'table2timetable(table(x), ''SampleRate'', 1, ''StartTime'', 1)'
    'table2timetable(table(x), ''SampleRate'', 0)'
    'getfield(table2timetable(table(x), ''TimeStep'', minutes(1)), ''RowTimes'')'
    'getfield(table2timetable(table(x), ''rowtimes'', ''Var1''), ''RowTimes'')'
    'getfield(table2timetable(table(x, minutes(x)), ''rowtimes'', ''Var2''), ''RowTimes'')'
    'getfield(table2timetable(table(x, minutes(x)), ''rowtimes'', "Var2"), ''VariableNames'')'
    'table2timetable(table(x), ''RowTimes'')'
    'table2timetable(timetable(hours(1), 1))'
    'table2timetable(table(x), ''s'', 1)'
    'names(timetable2table(timetable(hours(x), x, x, ''VariableNames'', {''X'', ''Y''})))'
    'class(timetable2table(timetable(hours(x), x)).Time)'
    'timetable2table(timetable(hours(x), x, ''DimensionNames'', {''Date'', ''Fields''})).Date'
    'names(timetable2table(timetable(hours(x), x), ''ConvertRowTimes'', false))'
    'size(timetable2table(timetable(hours(x)), ''conv'', 0))'
    'names(timetable2table(timetable(hours(x))))'
    'size(timetable2table(timetable(hours(zeros(0, 1)))).Time)'
    'names(timetable2table(timetable(hours(x), x, ''VariableNames'', {''Row''})))'
    'timetable2table(timetable(hours(x), x), ''ConvertRowTimes'')'
    'timetable2table(table(x))'
    'timetable2table(timetable(hours(x), x), ''ConvertRowTimes'', NaN)'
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
% The second dimension name goes both ways.
TT = timetable(hours(x), x, 'DimensionNames', {'When', 'Fields'});
T = timetable2table(TT);
T2 = table2timetable(T)
% Datetime row times keep their display format through both conversions.
TD = timetable(datetime(2021, 3, x), x);
class(timetable2table(TD).Time)
timetable2table(TD).Time
% The variables are shared: later changes of the source stay out of the result.
T3 = table(x, x * 2);
A = table2array(T3);
x(1) = 50;
disp(A')
