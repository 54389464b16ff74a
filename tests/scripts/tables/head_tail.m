% head and tail over every kind of variable: the kept rows, types, trailing sizes and names.
T = array2table((1:100)');
cases = {
    'size(head(T))'
    'table2array(head(T))'''
    'table2array(tail(T))'''
    'table2array(head(T, 10))'''
    'table2array(tail(T, 5))'''
    'size(head(T, 1000))'
    'head(T, 0)'
    'head(T, -1)'
    'head(T, 2.5)'
    'head(T, NaN)'
    'head(T, Inf)'
    'head(T, ''5'')'
    'head(T, [])'
    'head(T, [1 2])'
    'size(head(T, true))'
    'size(tail(T, int8(3)))'
    'head(5, ''x'')'
    'head(timetable(hours(1), 1))'
    'head(T, 1, 2)'
    'head()'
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
% Variables of many kinds, cut together; the nested table and the row names go along.
n = 5;
inner = table((1:n)' * 10, 'VariableNames', {'w'});
s = struct('f', num2cell((1:n)'), 'g', num2cell((1:n)' * 2));
U = table(int16((1:n)'), (1:n)' + 0.5i, ['abcde']', (1:n)' > 2, ["a"; "b"; "c"; "d"; "e"], ...
          num2cell((1:n)'), s, sparse([0; 0; 3; 0; 5]), hours((1:n)'), datetime(2020, 1, (1:n)'), caldays((1:n)'), reshape(1:n*6, n, 2, 3), inner, ...
          'VariableNames', {'i', 'z', 'ch', 'l', 'str', 'c', 's', 'sp', 'dur', 'dt', 'cd', 'nd', 'tab'}, ...
          'RowNames', {'r1', 'r2', 'r3', 'r4', 'r5'}, 'DimensionNames', {'Obs', 'Vars'});
H = head(U, 2);
L = tail(U, 2);
disp(getfield(H, 'RowNames'))
disp(getfield(L, 'RowNames'))
disp(getfield(L, 'VariableNames'))
L.i, L.z, L.ch, L.l, L.str, L.c
[L.s.f], [L.s.g]
L.sp
L.dur
L.dt
L.cd
size(L.nd), L.nd(:, :, 3)
L.tab.w
size(tail(U, 10))
% A table of no rows keeps its variables and their types.
Z = head(array2table(zeros(0, 2)));
size(Z), class(Z.Var1), size(Z.Var1)
Zs = head(table(sparse(zeros(0, 1))), 3);
size(Zs.Var1), issparse(Zs.Var1)
% Without an output the rows are shown.
head(T, 3)
tail(T, 2)
% An unsupported variable kind, also inside a nested table.
try
    head(table(table(@sin), 'VariableNames', {'t'}))
catch e
    disp(e)
end
try
    tail(table(categorical({'a'; 'b'})))
catch e
    disp(e)
end
% The kept rows own their elements: changing the source later leaves them alone.
V = table([1; 2; 3]);
W = head(V, 3);
V.Var1(1) = 99;
disp(W.Var1')
