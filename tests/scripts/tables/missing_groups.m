% standardizeMissing per data type and for tables, and groupcounts with and without empty groups.
T = table([1; -99; 3], {'x'; 'NA'; 'y'}, 'VariableNames', {'a', 'b'}, 'RowNames', {'r1', 'r2', 'r3'});
names = @(t) strjoin(getfield(t, 'VariableNames'), ' ');
cases = {
    'standardizeMissing([1 -99 NaN 4], -99)'
    'standardizeMissing(single([1 2]), 2)'
    'standardizeMissing(single(0.1), 0.1)'
    'standardizeMissing([5 1], int8(5))'
    'standardizeMissing([1 2 1], true)'
    'standardizeMissing([1 -99 4], [NaN -99])'
    'standardizeMissing(int8([1 2]), 2)'
    'standardizeMissing("a", "a")'
    'standardizeMissing(''ab'', 1)'
    'standardizeMissing("a", ''a'')'
    'standardizeMissing([1 2], {1})'
    'standardizeMissing(true, 1)'
    'standardizeMissing([1+2i 3], 3)'
    'standardizeMissing([1+2i 3], complex(3, 0))'
    'standardizeMissing({''a'', ''NA''}, ''NA'')'
    'standardizeMissing({''a'', ''NA''}, "NA")'
    'standardizeMissing({''a'', ''NA''}, 5)'
    'standardizeMissing({''a'', 1}, ''a'')'
    'standardizeMissing({''a''}, [''ab''; ''cd''])'
    'standardizeMissing({''a''}, {struct()})'
    'full(standardizeMissing(sparse([5 0; 0 -99]), 0))'
    'full(standardizeMissing(sparse([5 0; 0 -99]), [0 -99]))'
    'standardizeMissing(sparse([5 0; 0 -99]), -99)'
    'standardizeMissing([0 1], sparse([1 0]))'
    'standardizeMissing([0 1], sparse(logical([1 0])))'
    'standardizeMissing(seconds([1 2]), seconds(2))'
    'standardizeMissing(datetime(2020, 1, [1 2]), datetime(2020, 1, 2))'
    'standardizeMissing([1 2], [])'
    'standardizeMissing(struct(), 1)'
    'standardizeMissing([1 2], 1, ''DataVariables'', 1)'
    'standardizeMissing(T, -99, ''DataVariables'')'
    'standardizeMissing(T, {-99, ''NA''})'
    'standardizeMissing(T, {-99, ''NA''}, ''DataVariables'', ''a'')'
    'standardizeMissing(T, -99, ''ReplaceValues'', false)'
    'names(standardizeMissing(T, -99, ''DataVariables'', [1 1], ''ReplaceValues'', false))'
    'standardizeMissing(table({1}), ''a'')'
    'G = groupcounts(table(["b"; "a"; "b"], ''VariableNames'', {''City''}), ''City'')'
    'groupcounts(table({''B''; ''a''; ''B''}), 1)'
    'groupcounts(table([true; true; false], [false; false; true]), [1 2])'
    'groupcounts(table([true; true; false], [false; false; true]), [1 2], ''IncludeEmptyGroups'', true)'
    'groupcounts(table([true; false], ["x"; "y"], {''p''; ''q''}), 1:3, ''IncludeEmptyGroups'', true)'
    'groupcounts(table(["x"; "y"]), [1 1])'
    'groupcounts(table(["x"; "y"]), false)'
    'size(groupcounts(table(zeros(0, 1)), false))'
    'groupcounts(table(zeros(0, 1)), false, ''IncludeEmptyGroups'', true)'
    'size(groupcounts(table(false(0, 1)), 1))'
    'groupcounts(table(false(0, 1)), 1, ''IncludeEmptyGroups'', true)'
    'size(groupcounts(table(strings(0, 1)), 1, ''IncludeEmptyGroups'', true))'
    'groupcounts(table([1; 2]), ''Var1'')'
    'groupcounts(table(["a" "b"]), 1)'
    'groupcounts(timetable(hours(1), "a"), 1)'
    'groupcounts(table("a"), 1, ''IncludeEmptyGroups'')'
    'groupcounts(table("a"), ''z'')'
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
