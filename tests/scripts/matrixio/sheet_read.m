% Leading empty columns and rows go without Range; a text header row goes on .xls only.
books = {'w.xlsx', 'w.xls'};
for k = 1:2
    f = books{k};
    a = readmatrix(f)
    a = readmatrix(f, 'Sheet', 'header')
    a = readmatrix(f, 'Sheet', 2, 'NumHeaderLines', 1)
    a = readmatrix(f, 'Range', 'A1:D4')
    a = readmatrix(f, 'Sheet', 'data')
    a = readmatrix(f, 'Sheet', 'data', 'OutputType', 'single')
    a = readmatrix(f, 'Sheet', 'data', 'OutputType', 'char')
end
% Cells of each kind as integers (truncated, saturated) and as strings.
a = readmatrix('w.xlsx', 'Sheet', 'Data', 'OutputType', 'uint8')
a = readmatrix('w.xlsx', 'Sheet', 'Data', 'OutputType', 'int32')
a = readmatrix('w.xlsx', 'Sheet', 'Data', 'OutputType', 'string')
a = readmatrix('w.xls', 'Sheet', 'Data', 'OutputType', 'int16')
% A window of empty cells: rows x 0 with header lines, else 0 x 0.
a = readmatrix('styled.xlsx', 'Sheet', 'Styled', 'NumHeaderLines', 1)
a = readmatrix('styled.xlsx', 'Sheet', 'Blankish', 'NumHeaderLines', 0)
a = readmatrix('styled.xlsx', 'Sheet', 'Blankish')
a = readmatrix('styled.xlsx', 'Sheet', 'Styled', 'Range', [2 2 4 3]);
disp(size(a))
% A chart sheet does not count among the sheets.
a = readmatrix('chart.xlsx')
a = readmatrix('chart.xlsx', 'Sheet', 1)
% Workbook errors.
calls = {{'w.xlsx', 'Sheet', 5}, {'w.xls', 'Sheet', 4}, {'w.xlsx', 'Sheet', 'Nope'}, {'w.xlsx', 'Sheet', 0}, ...
         {'w.xlsx', 'Sheet', 1.5}, {'w.xlsx', 'Delimiter', ','}, {'w.xlsx', 'OutputType', 'logical'}, ...
         {'not_a_book.xlsx'}, {'not_a_book.xlsx', 'FileType', 'spreadsheet'}, {'nobook', 'FileType', 'spreadsheet'}, ...
         {'w.xlsx', 'Range', [1 1 1048577 1]}};
for k = 1:numel(calls)
    try
        readmatrix(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
% A missing workbook is reported before any open.
try, readmatrix('nobook.xlsx'), catch err, disp(err), end
% A .xlsx read as text.
a = readmatrix('not_a_book.xlsx', 'FileType', 'text')
