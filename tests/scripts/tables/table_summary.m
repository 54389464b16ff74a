% summary: the returned statistics per variable kind, the argument errors, and the printed report
% of a small fixture table and a timetable.
s = summary(table([3; NaN; 1; 2], 'VariableNames', {'v'}));
disp([s.v.Min s.v.Median s.v.Max s.v.NumMissing])
T = table([1; 2], [3; 4]);
cases = {
    'getfield(summary(table([1 NaN; 2 5; 3 4])), ''Var1'')'
    'getfield(summary(table([4; 1; 3; 2])), ''Var1'', ''Median'')'
    'getfield(summary(table(single([1; 2]))), ''Var1'', ''Median'')'
    'getfield(summary(table([-Inf; 5; Inf])), ''Var1'')'
    'getfield(summary(table(int8([-3; -2]))), ''Var1'', ''Median'')'
    'getfield(summary(table(uint8([10; 21]))), ''Var1'', ''Median'')'
    'getfield(summary(table(int32([2147483647; 2147483647]))), ''Var1'', ''Median'')'
    'getfield(summary(table([''b''; ''a''; ''d''; ''c''])), ''Var1'')'
    'getfield(summary(table([1; -1])), ''Var1'')'
    'getfield(summary(table([3+4i; 5])), ''Var1'')'
    'getfield(summary(table([complex(1, NaN); 2])), ''Var1'')'
    'getfield(summary(table(sparse([NaN; 0; 7; 0; 0]))), ''Var1'')'
    'getfield(summary(table(zeros(0, 3))), ''Var1'')'
    'getfield(summary(table(int16(zeros(0, 2)))), ''Var1'')'
    'getfield(summary(table(ones(2, 2, 2))), ''Var1'')'
    'getfield(summary(table([true false; false false; true false])), ''Var1'')'
    'getfield(summary(table(false(0, 2))), ''Var1'')'
    'getfield(summary(table(categorical({''b''; ''a''; ''b''}))), ''Var1'', ''Counts'')'
    'getfield(summary(table({''a''; ''b''})), ''Var1'')'
    'getfield(summary(table(table([1; 2]))), ''Var1'')'
    'getfield(summary(table(seconds([1; 3]))), ''Var1'', ''Median'')'
    'fieldnames(summary(table([1; 2], [3; 4], ''VariableNames'', {''b'', ''a''})))'
    'fieldnames(summary(T, 2))'
    'fieldnames(summary(table()))'
    'getfield(summary(timetable(seconds([1; 2; 3]), [4; 5; 6])), ''Time'', ''TimeStep'')'
    'getfield(summary(timetable(seconds([1; 2; 4]), [4; 5; 6])), ''Time'', ''TimeStep'')'
    'fieldnames(summary(timetable(seconds([1; 2]), [4; 5], [6; 7]), 2))'
    'summary(5)'
    'summary(T, 3)'
    'summary(T, 0)'
    'summary(T, 1.5)'
    'summary(T, ''a'')'
    'summary(T, [1 2])'
    'summary(table(@sin))'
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
try
    [a, b] = summary(T);
catch e
    disp(e)
end
F = table([1; 2; NaN], int8([1 -3; 5 4; 0 0]), [true; false; true], {'a'; 'b'; 'c'}, ['ab'; 'cd'; 'ef'], ...
          [1+2i; 3; 5], seconds([1; 2; 3]), categorical({'x'; 'y'; 'x'}), 'VariableNames', ...
          {'x', 'm', 'flag', 'c', 'ch', 'z', 'd', 'k'});
summary(F)
summary(timetable(seconds([1; 2; 3]), [4; 5; 6]))
summary(table())
format compact
summary(F, 2)
format loose
