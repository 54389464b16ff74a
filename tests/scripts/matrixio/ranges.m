% Windows of rows and columns on a 10x5 file.
a = readmatrix('grid.csv', 'Range', 'B2');
disp(size(a)), disp(a([1 end], [1 end]))
a = readmatrix('grid.csv', 'Range', 'C3:A1')
a = readmatrix('grid.csv', 'Range', 'D:E');
disp(size(a))
a = readmatrix('grid.csv', 'Range', '9:10')
a = readmatrix('grid.csv', 'Range', [9 4])
a = readmatrix('grid.csv', 'Range', [2 3 3 4])
a = readmatrix('grid.csv', 'Range', 10)
a = readmatrix('grid.csv', 'Range', 'G1')
a = readmatrix('grid.csv', 'Range', '')
a = readmatrix('header.csv', 'NumHeaderLines', 2);
disp(size(a))
a = readmatrix('grid.csv', 'NumHeaderLines', 10)
a = readmatrix('grid.csv', 'ExpectedNumVariables', 2);
disp(size(a))
a = readmatrix('grid.csv', 'Range', 'B1', 'ExpectedNumVariables', 2);
disp(a(1, :))
% Range errors.
bad = {{'Range', 'A1:B'}, {'Range', '1:B'}, {'Range', 'A1::C3'}, {'Range', '5'}, {'Range', 'A0'}, ...
       {'Range', [0 1]}, {'Range', [1 2 3]}, {'Range', [3 1 2 4]}, {'Range', [1 2; 3 4]}, {'Range', 1.5}, ...
       {'Range', true}, {'Range', 'A1', 'NumHeaderLines', 1}, {'Range', '', 'NumHeaderLines', 0}};
for k = 1:numel(bad)
    try
        readmatrix('grid.csv', bad{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
