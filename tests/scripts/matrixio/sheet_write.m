% A sheet number past the last sheet adds the sheets up to it.
writematrix([1 2; 3 4], 'new.xlsx', 'Sheet', 3);
% A range moves the block; readmatrix reads it back.
writematrix([1 2; 3 4], 'range.xlsx', 'Range', 'C3');
a = readmatrix('range.xlsx')
writematrix([5 6 7; 8 9 10; 11 12 13], 'range.xlsx', 'Range', 'A1:B2');
writematrix([1 2 3 4 5; 6 7 8 9 10; 11 12 13 14 15], 'range.xlsx', 'Sheet', 'Cols', 'Range', 'D:B');
writematrix([1 2; 3 4; 5 6; 7 8; 9 10], 'range.xlsx', 'Sheet', 'rows', 'Range', '2:3');
% Write modes.
writematrix([7 8], 'three.xlsx', 'Sheet', 'b', 'WriteMode', 'overwritesheet');
writematrix([1 2 3; 4 5 6], 'app.xlsx', 'WriteMode', 'append');
writematrix([1 2 3; 4 5 6], 'app.xlsx', 'WriteMode', 'append');
writematrix(1, 'one.xlsx');
writematrix(2, 'one.xlsx', 'WriteMode', 'overwritesheet');
writematrix(3, 'three.xlsx', 'Sheet', 'Fresh');
% Cell kinds.
writematrix([NaN Inf 0.1], 'kinds.xlsx');
writematrix(single(0.1), 'kinds.xlsx', 'Range', 'A2');
writematrix([1+2i 3-4i], 'kinds.xlsx', 'Range', 'A3');
writematrix([true false], 'kinds.xlsx', 'Range', 'A4');
writematrix(['ab'; 'cd'], 'kinds.xlsx', 'Range', 'A5');
writematrix(int8(-5), 'kinds.xlsx', 'Range', 'A7');
writematrix(cat(3, [1 2; 3 4], [5 6; 7 8]), 'pages.xlsx');
writematrix(zeros(0, 2), 'blank.xlsx');
writematrix('', 'emptychar.xlsx');
% Round trips through a workbook.
A = [pi -1/3; 1e-310 123456789012];
writematrix(A, 'rt.xlsx'); disp(isequal(readmatrix('rt.xlsx'), A))
A = int32([-7 2147483647; 0 5]);
writematrix(A, 'rt.xlsx', 'WriteMode', 'replacefile'); disp(isequal(readmatrix('rt.xlsx', 'OutputType', 'int32'), A))
A = ["a" "bc"; "d" "e"];
writematrix(A, 'rt.xlsx', 'WriteMode', 'replacefile'); disp(isequal(readmatrix('rt.xlsx', 'OutputType', 'string'), A))
% Failures leave an existing workbook as it was and create none for a missing name.
calls = {{zeros(1048577, 1), 'guarded.xlsx'}, {zeros(1048577, 1), 'none1.xlsx'}, ...
         {1, 'guarded.xlsx', 'Range', 'A1:D'}, {1, 'none2.xlsx', 'Range', 'D'}, ...
         {[1; 2], 'guarded.xlsx', 'Range', 'A1048576'}, {1, 'guarded.xlsx', 'Range', '', 'WriteMode', 'append'}, ...
         {ones(1, 16385), 'none3.xlsx', 'WriteMode', 'replacefile'}, ...
         {1, 'none4.xls'}, {1, 'none5.xlsx', 'Range', 'A1:B2:C3'}, {1, 'dup.xlsx', 'Sheet', 3}, ...
         {1, 'locked.xlsx', 'WriteMode', 'replacefile'}};
for k = 1:numel(calls)
    try
        writematrix(calls{k}{:});
        disp('no error')
    catch err
        disp(err)
    end
end
disp([isfile('none1.xlsx') isfile('none2.xlsx') isfile('none3.xlsx') isfile('none4.xls') isfile('none5.xlsx')])
