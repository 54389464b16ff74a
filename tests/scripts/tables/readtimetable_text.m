% Timetables from delimited text: the first datetime or duration column gives the row times.
TT = readtimetable('dur.csv')
TT = readtimetable('dates.csv')
TT = readtimetable('dates.csv', 'TextType', 'string');
TT.w
TT = readtimetable('plain.csv', 'TimeStep', seconds(1))
% The first datetime or duration column of the range gives the row times; the others stay variables.
TT = readtimetable('mixed.csv')
class(TT.Elapsed)
TT = readtimetable('mixed.csv', 'Range', 'B1:C3')
TT = readtimetable('empty.csv', 'TimeStep', seconds(1))
calls = {{'plain.csv'}, {'dur.csv', 'Range', 'A1'}, {'x.xlsx', 'FileType', 'text'}, {'dur.csv', 'FileType', 'spreadsheet'}, ...
         {'dur.json'}, {'dur.csv', 'Sheet', 1}, {'x.xlsx', 'Delimiter', ','}, {'x.xlsx', 'Sheet', 0}, {'dur.csv', 'Delimiter', 5}};
for k = 1:numel(calls)
    try
        readtimetable(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
