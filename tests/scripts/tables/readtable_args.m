% Names, probing and option errors, raised before a file is read.
T = readtable('data')
fid = fopen('data.txt', 'w'); fprintf(fid, 'from\ntxt\n'); fclose(fid);
T = readtable('data')
fid = fopen('bare', 'w'); fprintf(fid, 'v\n7\n'); fclose(fid);
T = readtable('bare')
calls = {{}, {5}, {'data.json'}, {'data.json', 'FileType', 'text'}, {'grid.TXT'}, {'grid.txt', 'Sheet', 1}, ...
         {'g.xlsx', 'Delimiter', ','}, {'grid.csv', 'FileType', 'spreadsheet'}, ...
         {'g.xlsx', 'FileType', 'delimitedtext'}, {'g.xlsx', 'Sheet', 0}, {'g.xlsx', 'Sheet', 1.5}, ...
         {'bare', 'FileType', 'spreadsheet'}, {'nothere'}, {'nothere.csv'}, {'grid.csv', 'Range', 'A1:5'}, ...
         {'grid.csv', 'Range', 'A1:B2:C3'}, {'grid.csv', 'Range', [1 2 3]}, {'grid.csv', 'Range', [0 1]}, ...
         {'grid.csv', 'Range', [1.5 2]}, {'grid.csv', 'Delimiter', 5}, {'grid.csv', 'Bogus', 1}};
for k = 1:numel(calls)
    try
        readtable(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
try
    [a, b] = readtable('grid.csv');
catch err
    disp(err)
end
% Delimiter aliases.
fid = fopen('semi.txt', 'w'); fprintf(fid, 'p;q\n1;2\n'); fclose(fid);
T = readtable('semi.txt', 'Delimiter', 'semi')
