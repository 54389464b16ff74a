% cell2table and struct2table: merged or cell columns, names, and the height of tables without variables.
cases = {
    'cell2table({1, ''x''}).Var1'
    'cell2table({1, ''x''}).Var2'
    'cell2table({[1 2]; [3 4 5]}).Var1'
    'size(cell2table({[1 2]; [3 4 5]}))'
    'cell2table({1; 2}).Var1'
    'cell2table({''a''; ''bc''}).Var1'
    'cell2table({''abc''}).Var1'
    'cell2table({[1; 2]; 3}).Var1'
    'cell2table({[]; 1}).Var1'
    'cell2table({[1 2]; [3 4]}).Var1'
    'cell2table({int8(1); int8(2)}).Var1'
    'size(cell2table(cell(3, 0), ''RowNames'', 5))'
    'size(cell2table(cell(0, 2)))'
    'size(cell2table(cell(0, 2)).Var2)'
    'cell2table(cell(2, 2, 2))'
    'cell2table({1}, ''VariableNames'')'
    'cell2table(5)'
    'getfield(cell2table({1, 2}, ''VariableNames'', {''p'', ''q''}), ''VariableNames'')'
    'getfield(cell2table({1; 2}, ''RowNames'', {''a'', ''b''}), ''RowNames'')'
    'cell2table({1; 2}, ''RowNames'', {''a''})'
    'struct2table(struct(''a'', {1, 2}, ''b'', {''x'', ''yy''})).a'
    'struct2table(struct(''a'', {1, 2}, ''b'', {''x'', ''yy''})).b'
    'size(struct2table(rmfield(struct(''a'', {1, 2, 3}), ''a'')))'
    'size(struct2table(struct()))'
    'size(struct2table(struct(''a'', {}, ''b'', {})))'
    'size(struct2table(struct(''a'', cell(0, 1), ''b'', cell(0, 1))))'
    'getfield(struct2table(struct(''a'', cell(0, 1), ''b'', cell(0, 1))), ''VariableNames'')'
    'size(struct2table(struct(''a'', cell(0, 1))).a)'
    'struct2table(struct(''a'', [1; 2; 3], ''b'', ''abc''))'
    'struct2table(struct(''a'', [1; 2; 3], ''b'', ''abc''), ''AsArray'', true).a'
    'struct2table(struct(''a'', [1; 2; 3], ''b'', ''abc''), ''AsArray'', true).b'
    'size(struct2table(struct(''a'', [''ab''; ''cd''; ''ef''], ''b'', [1; 2; 3])))'
    'struct2table(struct(''a'', {1, 2}), ''RowNames'', {''r1''})'
    'struct2table(struct(''a'', 1), ''DimensionNames'', {''x'', ''y'', ''z''})'
    'struct2table(struct(''a'', 1), ''RowNames'', {''r1'', ''r2''})'
    'struct2table(repmat(struct(''a'', 1), 2, 2))'
    'struct2table(5)'
    'struct2table(struct(''a'', 1), ''AsArray'')'
    'getfield(struct2table(struct(''a'', 1), ''RowNames'', {''only''}), ''RowNames'')'
    'struct2table(struct(''Row'', {1; 2}))'
    'getfield(struct2table(struct(''Row'', {1; 2}), ''DimensionNames'', {''R'', ''V''}), ''VariableNames'')'
    'cell2table({1, 2}, ''VariableNames'', {''Variables'', ''b''})'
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
% Cell elements are shared with the source: a later change of the source does not reach the table.
c = {[1 2]; 'x'};
T = cell2table(c);
c{1} = 0;
disp(T.Var1{1})
