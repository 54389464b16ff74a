% Argument and option errors, all raised before a file is read.
fid = fopen('d.CSV', 'w'); fclose(fid);
fid = fopen('plain', 'w'); fclose(fid);
calls = {{}, {'d.CSV'}, {'grid.csv', 'Sheet', 1}, {'grid.csv', 'Whatever', 1}, {'grid.csv', 'Range'}, ...
         {5}, {'grid.csv', 5, 1}, {'grid.csv', 'OutputType', 'logical'}, {'grid.csv', 'OutputType', 'Double'}, ...
         {'grid.csv', 'OutputType', 3}, {'grid.csv', 'FileType', 'sheet'}, {'grid.csv', 'FileType', 'spreadsheet'}, ...
         {'grid.csv', 'NumHeaderLines', -1}, {'grid.csv', 'NumHeaderLines', 1.5}, ...
         {'grid.csv', 'ExpectedNumVariables', 0}, {'grid.csv', 'Delimiter', 5}, {'grid.csv', 'Whitespace', 5}, ...
         {'grid.csv', 'TrimNonNumeric', 'yes'}, {'missing.csv'}, {'plain'}, {'grid.csv', 'filetype', 'text', 'FileType', 'bad'}};
for k = 1:numel(calls)
    try
        readmatrix(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
% FileType text reads any extension as text, without sampling for a delimiter.
a = readmatrix('semi.csv', 'FileType', 'text')
a = readmatrix('semi.csv', 'FileType', 'text', 'Delimiter', ',')
