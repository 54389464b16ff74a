% splitvars, mergevars, stack and rows2vars: names, sizes and values of the rebuilt tables.
T = table([1 2; 3 4; 5 6], [7; 8; 9], {'a' 'b' 'c'; 'd' 'e' 'f'; 'g' 'h' 'i'}, 'VariableNames', {'a', 'b', 'c'}, ...
          'RowNames', {'r1', 'r2', 'r3'});
A = array2table([1 2 3 4], 'VariableNames', {'a', 'b', 'c', 'd'});
U = table([1; 2], [10; 20], [30; 40], 'VariableNames', {'Id', 'Hi', 'Lo'}, 'RowNames', {'r1', 'r2'});
W = table([1; 2], [3; 4], [5; 6], [7; 8], 'VariableNames', {'P1', 'P2', 'Q1', 'Q2'});
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
rows = @(t) strjoin(getfield(t, 'RowNames'), ' ');
cases = {
    'S = splitvars(table([1 2; 3 4; 5 6], [7; 8; 9]))'
    'names(splitvars(T))'
    'rows(splitvars(T))'
    'getfield(splitvars(T), ''c_3'')'
    'names(splitvars(T, ''b''))'
    'names(splitvars(T, 1))'
    'names(splitvars(addvars(T, [0; 0; 0], ''Before'', 1, ''NewVariableNames'', ''a_1''), ''a''))'
    'names(splitvars(table(zeros(2, 10)), 1))'
    'getfield(splitvars(table(reshape(1:8, 2, 2, 2))), ''Var1_3'')'
    'names(splitvars(T, {''a'', ''b''}, ''NewVariableNames'', {''x'', ''y'', ''z''}))'
    'names(splitvars(T, {''a'', ''b''}, ''newvar'', {''a'', ''y'', ''z''}))'
    'splitvars(T, {''a'', ''b''}, ''NewVariableNames'', {''x'', ''y''})'
    'splitvars(T, {''a'', ''b''}, ''NewVariableNames'', {''x'', ''y'', ''z'', ''w''})'
    'splitvars(T, {''a'', ''b''}, ''NewVariableNames'', {''c'', ''y'', ''z''})'
    'splitvars(T, {''a'', ''b''}, ''NewVariableNames'', {''x'', ''x'', ''z''})'
    'splitvars(T, [1 1])'
    'splitvars(T, ''a'', ''NewVariableNames'')'
    'splitvars(timetable(hours(1), 1))'
    'names(splitvars(T, false(1, 3)))'
    'splitvars(T, false(1, 3), ''NewVariableNames'', {''x''})'
    'splitvars(table([datetime(2020, 1, 1) datetime(2020, 1, 2)]))'
    'names(splitvars(table(zeros(2, 0), [1; 2])))'
    'getfield(splitvars(table(sparse([1 0; 0 2]))), ''Var1_2'')'
    'getfield(splitvars(table([''ab''; ''cd''])), ''Var1_2'')'
    'getfield(splitvars(table(["x" "y"; "z" "w"])), ''Var1_1'')'
    'M = mergevars(A, [2 3])'
    'mergevars(A, [3 2])'
    'names(mergevars(A, [4 2]))'
    'names(mergevars(A, {''b'', ''c''}, ''NewVariableName'', ''b''))'
    'mergevars(A, {''b'', ''c''}, ''NewVariableName'', ''a'')'
    'names(mergevars(renamevars(A, ''a'', ''Var2''), [2 3]))'
    'getfield(mergevars(A, [2 3], ''MergeAsTable'', true), ''Var2'')'
    'names(mergevars(A, []))'
    'mergevars(A, [], ''NewVariableName'', ''a'')'
    'mergevars(A, [2 3], ''NewVariableName'')'
    'mergevars(A, [2 3], ''NewVariableName'', '''')'
    'mergevars(A, [2 3], ''NewVariableName'', ''Row'')'
    'mergevars(timetable(hours(1), 1, 2), [1 2])'
    'stack(U, [2 3])'
    'stack(U, {''Hi'', ''Lo''}, ''NewDataVariableName'', ''V'', ''IndexVariableName'', ''K'')'
    'stack(W, {[1 2], [3 4]})'
    'stack(W, {[1 2], 3})'
    'stack(U, [3 2])'
    'names(stack(U, [2 3], ''IndexVariableName'', ''Id''))'
    'stack(U, [2 3], ''NewDataVariableName'', ''Id'')'
    'names(stack(U, 2, ''ConstantVariables'', [1 1]))'
    'stack(U, [2 3], ''ConstantVariables'', ''Lo'')'
    'rows(stack(table([1; 2], [3; 4], [5; 6], ''RowNames'', {''r1'', ''r2''}), [1 2 3]))'
    'names(stack(U, [], ''NewDataVariableName'', {}, ''IndexVariableName'', ''''))'
    'stack(U, [], ''NewDataVariableName'', '''')'
    'stack(U, [2 3], ''NewDataVariableName'', {''x'', ''y''})'
    'stack(U, 1, ''IndexVariableName'')'
    'names(stack(U, 1, ''indexvar'', ''K''))'
    'stack(timetable(hours(1), 1), 1)'
    'stack(table(U), 1)'
    'size(rows2vars(table([1; 2; 3], [4; 5; 6])))'
    'rows2vars(table([1; 2], [3; 4], ''VariableNames'', {''x'', ''y''}, ''RowNames'', {''a'', ''b''}))'
    'rows2vars(table([1; 2], {''p''; ''q''}))'
    'rows2vars(table(["k1"; "k2"], [1; 2], [3; 4]), ''VariableNamesSource'', 1)'
    'rows2vars(table([1; 2], [3; 4]), ''VariableNamesSource'', 1)'
    'rows2vars(table([1; 2], [3; 4]), ''VariableNamesSource'', [true true])'
    'rows2vars(table(["k1"; "k2"], [1; 2]), ''VariableNamesSource'', 1, ''DataVariables'', [1 2])'
    'rows2vars(table([1 2; 3 4], [5; 6]))'
    'names(rows2vars(table([1 2; 3 4], [5; 6]), ''DataVariables'', 2))'
    'rows2vars(table(1, ''RowNames'', {''OriginalVariableNames''}))'
    'rows2vars(table(1), ''VariableNamingRule'', ''preserve'')'
    'rows2vars(timetable(hours(1), 1))'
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
% The row of the input that each stacked row came from.
[S, iu] = stack(U, [2 3]);
disp(iu')
[S, iu] = stack(U, []);
disp(iu')
% Stacked and repeated variables of each kind keep their type, shape and row order.
V = table(int8([1 2; 3 4]), int8([5 6; 7 8]), ['ab'; 'cd'], ['ef'; 'gh'], [true; false], [false; true], ...
          {'p'; 'q'}, {'r'; 's'}, ["s1"; "s2"], ["s3"; "s4"], [1; 2], int8([3; 4]), ...
          reshape(1:8, 2, 2, 2), reshape(11:18, 2, 2, 2), single([0.5; 1.5]), ...
          'VariableNames', {'I1', 'I2', 'C1', 'C2', 'L1', 'L2', 'X1', 'X2', 'S1', 'S2', 'D', 'E', 'P', 'Q', 'F'});
kinds = {
    {[1 2], 3, 'C1'}
    {[1 2], 3, 'I1_I2'}
    {[3 4], 1, 'I1'}
    {[3 4], 1, 'C1_C2'}
    {[5 6], 7, 'X1'}
    {[5 6], 7, 'L1_L2'}
    {[7 8], 9, 'S1'}
    {[7 8], 9, 'X1_X2'}
    {[9 10], 5, 'S1_S2'}
    {[12 11], 15, 'F'}
    {[11 11], 12, 'D_D'}
    {[13 14], 15, 'P_Q'}
    {[15 15 15], 13, 'P'}
};
for k = 1:numel(kinds)
    [g, c, v] = kinds{k}{:};
    x = getfield(stack(V, g, 'ConstantVariables', c), v);
    fprintf('stack(V, %s, ''ConstantVariables'', %d).%s: %s %s\n', mat2str(g), c, v, class(x), mat2str(size(x)));
    disp(x)
end
E = stack(V(1:0, :), [1 2], 'ConstantVariables', [3 13]);
fprintf('no rows: %s %s %s\n', mat2str(size(E.I1_I2)), mat2str(size(E.C1)), mat2str(size(E.P)));
% Long tables, split among threads: every label and row lands in its place.
A = reshape(mod(0:49999, 977), 5000, 10);
L = stack(array2table(A), 1:10, 'IndexVariableName', 'K', 'NewDataVariableName', 'V');
fprintf('long: %d %d %s\n', double(isequal(L.K, repmat("Var" + string(1:10)', 5000, 1))), double(isequal(L.V, reshape(A', [], 1))), class(L.K));
B = int8(mod(reshape(0:119999, 20000, 6), 100));
names = {'a_rather_long_name_1', 'a_rather_long_name_2', 'a_rather_long_name_3'};
L = stack(table(B(:, 1:2), B(:, 3:4), B(:, 5:6), 'VariableNames', names), 1:3, 'IndexVariableName', 'K');
D = L.a_rather_long_name_1_a_rather_long_name_2_a_rather_long_name_3;
fprintf('long names: %d %d %s\n', double(isequal(L.K, repmat(string(names'), 20000, 1))), ...
        double(isequal(D, reshape(permute(reshape(B, 20000, 2, 3), [3 1 2]), [], 2))), class(D));
