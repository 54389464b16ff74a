% Workbooks: names from the first row, typed columns, formulas, booleans, error cells, sheets.
T = readtable('book.xlsx', 'Range', 'A:A');
size(T), T.name'
T = readtable('book.xlsx')
% A block that starts past the data has no variables.
size(readtable('book.xlsx', 'Range', 'Z1'))
T = readtable('formula.xlsx');
T.f(1)
T = readtable('renamed.xls');
size(T)
T = readtable('legacy.xls')
TT = readtimetable('book.xlsx', 'Sheet', 'three')
calls = {{'book.xlsx', 'Sheet', 'data'}, {'book.xlsx', 'Sheet', 3}, {'legacy.xls', 'Sheet', 2}};
for k = 1:numel(calls)
    try
        readtable(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
calls = {{'book.xlsx', 'Sheet', 'Three', 'Range', 'A1:XFD1048576'}, {'book.xlsx', 'Sheet', 'nope'}, ...
         {'readtable_sheets.m', 'FileType', 'spreadsheet'}};
for k = 1:numel(calls)
    try
        readtimetable(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
fid = fopen('bad.xlsx', 'w'); fprintf(fid, 'not a workbook'); fclose(fid);
try
    readtable('bad.xlsx');
catch err
    disp(err)
end
% A block outside the data with row times from the options reads as NaN variables of its size.
TT = readtimetable('book.xlsx', 'Sheet', 'three', 'Range', 'D1:E3', 'TimeStep', seconds(1))
TT = readtimetable('legacy.xls', 'Range', 'C2:C3', 'SampleRate', 2)
size(readtimetable('book.xlsx', 'Sheet', 'three', 'Range', [5 1], 'TimeStep', seconds(1)))
