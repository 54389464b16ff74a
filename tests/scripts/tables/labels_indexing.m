% Names, row names, row times and the refusals of T(rows,vars); a 2x2 table T, a 3-row table N
% with row names and a timetable TT with duration row times.
T = table([1; 2], [3; 4]);
N = table([1; 2; 3], 'RowNames', {'a', 'b', 'c'});
TT = timetable(seconds([1; 2; 3]), [10; 20; 30]);
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
rows = @(t) strjoin(getfield(t, 'RowNames'), ' ');
cases = {
    'names(T(2, :))'
    'size(T(:, ''Var2''))'
    'names(T(:, [2 2 1 2]))'
    'names(T(:, {''Var2'', ''Var1''}))'
    'rows(N({''c'', ''a'', ''c''}, :))'
    'rows(N([true false true], :))'
    'size(T(:, []))'
    'size(T(:, :))'
    'T(1, 2) = []'
    'T(1)'
    'T(1, 2, 1)'
    'T(1, 4) = table(9)'
    'T(1, 1) = 5'
    'T(3, 1)'
    'T(0, 1)'
    'T(1, [true true true])'
    'T(:, ''var1'')'
    'N(''d'', :)'
    'N(seconds(1), :)'
    'TT({1}, :)'
    'TT(datetime(2020, 1, 1), :)'
    'TT(timerange(datetime(2020, 1, 1), datetime(2020, 1, 2)), :)'
    'T([1 2], 1) = table([1; 2; 3])'
    'T(:, 1) = table({1; 2; 3})'
    'T(1, :) = table({''x''}, 1)'
    'T(1, 1) = table(struct(''a'', 1))'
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
% Growth names new rows and variables after the existing ones; a taken name gets a suffix.
G = N; G(5, :) = table(9); disp(rows(G)), disp(G.Var1')
G = table([1; 2], 'VariableNames', {'Var2'}); G(:, 2) = table([5; 6]); disp(names(G)), disp(G.Var2_1')
G = T; G(2, [2 3]) = table(7, 8); disp(names(G)), disp(table2array(G))
G = T; G(:, [3 4]) = table(0); disp(table2array(G))
clear U; U(1:2, 1:2) = table([1; 2], [3; 4], 'VariableNames', {'p', 'q'}); disp(names(U))
clear U; U(:, :) = N; disp(rows(U))
G = table(); G(3, :) = table(1, "s"); disp(size(G)), disp(G.Var2')
G = table(1, 2, 3); G(:, [3 1]) = []; disp(names(G))
G = N; G(:, :) = []; disp(size(G))
% Timetables: row times select the first row of a time, a range selects by its ends, new
% times add rows that carry them, and a selection of no variables keeps the row times.
D = timetable(seconds([1; 1; 2]), [1; 2; 3]);
R = D(seconds([2 1 5]), :); disp(R.Var1')
R = TT(timerange(seconds(1), seconds(3)), :); disp(R.Var1')
R = TT(timerange(seconds(1), seconds(3), 'closed'), :); disp(R.Var1')
R = TT(timerange(seconds(3), seconds(1)), :); disp(size(R))
R = TT(:, []); disp(size(R)), disp(getfield(R, 'RowTimes'))
R = TT; R(seconds([7 7 2]), :) = table([1; 2; 3]); disp(R.Var1'), disp(getfield(R, 'RowTimes'))
R = TT; R(5, :) = table(1); disp(getfield(R, 'RowTimes'))
R = TT; R(seconds(2), :) = []; disp(R.Var1')
% Row times out of order, or with a missing time, are matched the same way.
M = timetable(seconds([3; 1; 2; 1; NaN]), [1; 2; 3; 4; 5]);
R = M(seconds([1 3 9 NaN]), :); disp(R.Var1')
R = M; R(seconds([NaN 2]), :) = table([7; 8]); disp(R.Var1'), disp(getfield(R, 'RowTimes')')
W = timetable(datetime(2020, 1, 1:3)', [1; 2; 3]);
R = W(datetime(2020, 1, 2), :); disp(R.Var1)
R = W(timerange(datetime(2020, 1, 1), datetime(2020, 1, 3)), :); disp(R.Var1')
% A row selection equals the rows of the whole array taken the same way.
A = reshape(1:40, 8, 5);
P = array2table(A);
subs = {[8 1 8 3], [], 1:8, logical([1 0 1 1 0 0 0 1]), [2 2 2], 8:-1:1};
for k = 1:numel(subs)
    I = subs{k};
    fprintf('%d', double(isequal(table2array(P(I, :)), A(I, :))), double(isequal(table2array(P(I, [5 1])), A(I, [5 1]))));
end
fprintf('\n');
