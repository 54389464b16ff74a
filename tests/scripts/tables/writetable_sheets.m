% Tables into .xlsx workbooks: cell kinds, sheets, write modes, ranges, failures.
T = table([1; 0.5; NaN], int32([1 2; 3 4; 5 6]), 'VariableNames', {'A', 'B'});
writetable(T, 'out.xlsx');
U = readtable('out.xlsx');
size(U), U.A', U.B_1', U.B_2'
writetable(T(1:2, :), 'plain', 'FileType', 'spreadsheet');
isfile('plain.xlsx')
% A 1x1 cell of kinds: complex text, categorical, sparse, cell widths, strings, row names.
K = table([1+2i; 3-0.5i], categorical({'x'; 'y'}, {'x'}), sparse([0 0; 3 0]), {[1 2]; 'ab'}, ["s"; "t"], ...
          [true; false], uint64([5; 2^64 - 1]), 'VariableNames', {'z', 'c', 'sp', 'ce', 'st', 'l', 'u'});
writetable(K, 'kinds.xlsx', 'WriteRowNames', true);
% Sheets: an index past the end adds sheets; names match without case; new names are added.
writetable(T, 'one.xlsx', 'Sheet', 3);
writetable(T, 'three.xlsx', 'Sheet', 2, 'WriteMode', 'overwritesheet');
writetable(T, 'three_b.xlsx', 'WriteMode', 'replacefile');
writetable(T, 'ten.xlsx', 'WriteMode', 'append');
V = table([1; 2], [3; 4], [5; 6], 'VariableNames', {'x', 'y', 'z'});
writetable(V, 'range.xlsx', 'Range', 'C3:B2');
% Failures leave the old workbook as it was and create nothing for a new name.
bad = {{table({@sin; 1}), 'keep.xlsx'}, {table(repmat('ab', 2, 1, 2)), 'keep.xlsx'}, ...
       {table({@sin; 1}), 'new.xlsx'}, {T, 'keep.xlsx', 'Range', 'XFD1'}, ...
       {T, 'keep.xlsx', 'Sheet', 0}, {T, 'keep.xlsx', 'Range', 'A:B'}, {T, 'keep.xlsx', 'Range', 'A1:B2:C3'}};
for k = 1:numel(bad)
    try
        writetable(bad{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
isfile('new.xlsx')
