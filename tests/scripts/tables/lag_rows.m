% lag: whole time steps, durations and calendar steps; vacated rows take each type's missing value.
TT = timetable(hours([0;1;2;3]), [1;2;3;4]);
A = timetable(seconds([1;2;3]), [10;20;30]);
X = timetable(hours([0;1;2]), int8([1;2;3]), {1;'a';[2 3]}, ["x";"y";"z"], [true;true;true], ['a';'b';'c']);
t = datetime(2024,1,15) + calmonths(0:3);
T2 = timetable(t', (1:4)');
D = timetable(hours([3;2;1;0]), [1;2;3;4]);
cases = {
    'getfield(lag(TT), ''Var1'')'''
    'getfield(lag(TT,-1), ''Var1'')'''
    'getfield(lag(TT,2), ''Var1'')'''
    'getfield(lag(TT,9), ''Var1'')'''
    'getfield(lag(TT,0), ''Var1'')'''
    'getfield(lag(TT,hours(2)), ''Var1'')'''
    'getfield(lag(TT,caldays(0)+hours(1)), ''Var1'')'''
    'getfield(lag(D), ''Var1'')'''
    'getfield(lag(T2,calmonths(2)), ''Var1'')'''
    'getfield(lag(T2,-1), ''Var1'')'''
    'lag(TT,minutes(90))'
    'lag(TT,1.5)'
    'lag(TT,''a'')'
    'lag(TT,[1 2])'
    'lag(T2,calmonths(1)+caldays(1))'
    'lag(TT,calmonths(1))'
    'lag(timetable(seconds([1;2;4]),[1;2;3]))'
    'lag(timetable(seconds(1),1))'
    'lag([1 2 3])'
    'lag(timetable(seconds([1;2]),{@sin;@cos}))'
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
Y = lag(X, 2);
disp(Y.Var1'), disp(Y.Var2), disp(Y.Var3'), disp(Y.Var4'), disp(['[' Y.Var5' ']'])
disp(X.Var1')
% Struct, sparse and categorical variables: vacated rows get empty fields, a stored NaN (nothing
% for logical) and an undefined category; the input keeps its rows.
s = struct('x', {1; 2; 3; 4}, 'y', {'a'; 'b'; 'c'; 'd'});
W = timetable(hours((0:3)'), sparse([0;5;0;0]), sparse(logical([0;0;0;1])), categorical({'lo';'hi';'lo';'mid'}), s);
for k = [1 -1 3 -4 0]
    V = lag(W, k);
    [r, ~, v] = find(V.Var1);
    fprintf('%2d: sparse %s at %s, logical at %s, undefined at %s, lo at %s; x sizes %s, y %s\n', k, ...
            mat2str(v'), mat2str(r'), mat2str(find(V.Var2)'), mat2str(find(isundefined(V.Var3))'), ...
            mat2str(find(V.Var3 == 'lo')'), mat2str(arrayfun(@(e) numel(e.x), V.Var4)'), ...
            strjoin(cellfun(@class, {V.Var4.y}, 'UniformOutput', false), ' '));
end
fprintf('input: %s, lo at %s, x %s\n', mat2str(full(W.Var1)'), mat2str(find(W.Var3 == 'lo')'), mat2str([W.Var4.x]));
