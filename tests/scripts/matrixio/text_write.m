% Shortest round-tripping numbers, complex parts, integers, logicals, texts and delimiters.
writematrix([1 2 3; 4 5 6], 'o.csv');
writematrix([1234567 pi 0.1 1e-5 -2.5 -0 NaN Inf -Inf 1e300], 'num.txt');
writematrix(single([0.1 3.5]), 'single.txt');
writematrix([1-2i, 3, complex(1, -0), complex(1, NaN)], 'cplx.txt');
writematrix(int8([-5 3]), 'i8.txt', 'Delimiter', 'tab');
writematrix(uint64(18446744073709551615), 'u64.txt');
writematrix([true false], 'bool.csv', 'Delimiter', ';');
writematrix(['ab'; 'cd'], 'chars.txt');
writematrix(["x,y" ""; "z" "w"], 'strings.txt', 'Delimiter', '|');
writematrix(cat(3, [1 2; 3 4], [5 6; 7 8]), 'pages.txt', 'Delimiter', ' ');
writematrix(7, 'noext');
writematrix(1);
% Append adds after the last byte; an empty array leaves the file as it was or empties it.
fid = fopen('app.txt', 'w'); fprintf(fid, 'head'); fclose(fid);
writematrix([1 2], 'app.txt', 'WriteMode', 'append');
writematrix([3 4], 'app.txt', 'WriteMode', 'APPEND');
writematrix(zeros(0, 3), 'app.txt', 'WriteMode', 'append');
writematrix([9 9], 'emptied.txt');
writematrix(zeros(3, 0), 'emptied.txt');
writematrix([1 2], 'data.dat', 'FileType', 'text');
% Round trips through text.
A = [pi -1/3; 1e-310 123456789012];
writematrix(A, 'rt.csv'); B = readmatrix('rt.csv'); disp(isequal(A, B))
A = int32([-7 2147483647; 0 5]);
writematrix(A, 'rt.csv'); B = readmatrix('rt.csv', 'OutputType', 'int32'); disp(isequal(A, B))
A = ["a" "bc"; "d" "e"];
writematrix(A, 'rt.csv'); B = readmatrix('rt.csv', 'OutputType', 'string'); disp(isequal(A, B))
% Errors, all before anything is written.
calls = {{}, {1, 'data.dat'}, {1, 'a.TXT'}, {{1}, 'cell.txt'}, {sparse(1), 'sparse.txt'}, {1, 5}, ...
         {1, 'e.txt', 'Delimiter'}, {1, 'e.txt', 'FileType'}, {1, 'e.txt', 'Delimiter', 'Comma'}, ...
         {1, 'e.txt', 'Sheet', 1}, {1, 'e.txt', 'WriteMode', 'inplace'}, {1, 'e.txt', 5, 1}, ...
         {1, 'e.xlsx', 'WriteMode', 'overwrite'}, {1, 'e.xlsx', 'Delimiter', ','}, {1, 'e.xlsx', 'Sheet', 0}, ...
         {1, 'e.xlsx', 'Sheet', 1.5}, {1, 'e.xlsx', 'Range', 5}, {1, 'e.csv', 'FileType', 'spreadsheet'}};
for k = 1:numel(calls)
    try
        writematrix(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
try, x = writematrix(1, 'e.txt'), catch err, disp(err), end
disp(isfile('e.txt') || isfile('e.xlsx') || isfile('cell.txt') || isfile('sparse.txt'))
