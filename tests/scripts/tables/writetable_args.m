% writetable arguments: names, kinds, options and their errors; failures leave files as they were.
T = table([1; 2], 'VariableNames', {'a'});
calls = {{T, 'out.TXT'}, {T, 'x.txt', 'Sheet', 2}, {T, 'x.txt', 'Range', 'A1', 'Sheet', 2}, ...
         {T, 'x.txt', 'WriteMode', 'inplace'}, {T, 'x.txt', 'Delimiter', 3}, ...
         {T, 'x.xlsx', 'WriteMode', 'overwrite'}, {T, 'x.xlsx', 'QuoteStrings', 'all'}, ...
         {T, 'x.txt', 'Delimiter'}, {T, 3}, {[1 2], 'x.txt'}, {}, {T, './out/data'}, {T, 'x.txt', 'Bogus', 1}};
for k = 1:numel(calls)
    try
        writetable(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
try
    x = writetable(T);
catch err
    disp(err)
end
isfile('x.txt'), isfile('x.xlsx')
% The .xls note writes no file; out.TXT with FileType text keeps its name.
writetable(T, 'a.xls');
isfile('a.xls')
writetable(T, 'out.TXT', 'FileType', 'text');
disp(fileread('out.TXT'))
% Tab aliases; the alias table is case-sensitive.
writetable(table(1, 2), 't.txt', 'Delimiter', 'tab');
disp(strrep(fileread('t.txt'), char(9), '<TAB>'))
writetable(table(1, 2), 't.txt', 'Delimiter', 'Tab');
disp(fileread('t.txt'))
% An unsupported variable, a 3-D char variable or a bad cell content leave the old file as it was.
writetable(T, 'keep.csv');
bad = {table(T, 'VariableNames', {'inner'}), table(repmat('ab', 2, 1, 2)), table({@sin; 1})};
for k = 1:numel(bad)
    try
        writetable(bad{k}, 'keep.csv');
        disp('no error')
    catch err
        disp(err)
    end
end
disp(fileread('keep.csv'))
