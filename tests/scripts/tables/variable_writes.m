% Writes through T(rows,vars) leave a copy of the table alone, keep trailing shapes, and follow each
% variable kind's own rule: function handles, structs, durations, timetable right-hand sides.
T = table([1;2;3], sparse([1;0;2]), ["a";"b";"c"], categorical({'a';'b';'c'}), {1;2;3}, table([1;2;3]));
U = T;
U(2, :) = table(9, sparse(9), "z", categorical({'z'}), {9}, table(9));
disp(T.Var1'), disp(full(T.Var2')), disp(T.Var3'), disp(double(T.Var4)'), disp(T.Var5'), disp(T.Var6.Var1')
disp(U.Var1'), disp(full(U.Var2')), disp(U.Var3'), disp(double(U.Var4)'), disp(U.Var5'), disp(U.Var6.Var1')
N = table(reshape(1:24, 4, 2, 3));
R = N(2, :); size(R.Var1), R.Var1
N(1, 1) = table(zeros(1, 6)); size(N.Var1), N.Var1(1, :, :)
N(2, 1) = table(-ones(1, 2, 3)); N.Var1(2, :, :)
try, N(1, 1) = table(zeros(1, 5)); catch e, disp(e), end
F = table(@sin); disp(class(F.Var1))
F(1, 1) = table(@cos); disp(func2str(F.Var1))
F(:, 1) = table(@tan); disp(func2str(F.Var1))
try, F(2, 1) = table(@sin); catch e, disp(e), end
try, F(1, 1) = table(1); catch e, disp(e), end
G = F(1, :); disp(func2str(G.Var1))
S = table(struct('a', {1; 2}));
S(1, 1) = table(struct('a', 5)); [S.Var1.a]
try, S(1, 1) = table(struct('b', 5)); catch e, disp(e), end
D = table(hours([1; 2]), caldays([1; 2]));
D(1, :) = table(hours(5), caldays(9)); D.Var1', D.Var2
D(2, 1) = table(1); D.Var1'
TT = timetable(seconds([1;2]), [1;2]); TT2 = timetable(seconds(9), 7);
TT(2, :) = TT2; TT.Var1', getfield(TT, 'RowTimes')'
T3 = table([1;2]); T3(:, 2) = TT(:, 1); T3.Var2'
try, T3(:, 1) = table([1;2;3]); catch e, disp(e), end
try, x = table(1); x(:,:) = []; y(:, 1) = []; catch e, disp(e), end
% A write into a table that its variable alone holds changes nothing that shares its parts,
% and a failed write changes nothing at all.
T = table([1; 2], [3; 4]); C = T; x = T.Var1; R = T(:, [2 1]);
T(1, :) = table(8, 9); T(2, 2) = table(int8(7));
disp(table2array(T)), disp(table2array(C)), disp(x'), disp(table2array(R))
T = table([1; 2], datetime(2020, 1, [1; 2]));
try, T(1, :) = table(5, 6); catch e, disp(e), end
disp(T.Var1')
T = table([1; 2], [3; 4]);
T([2 1], [2 1]) = table([10; 20], [30; 40]); disp(table2array(T))
T(:, 1) = table(1i); disp(T.Var1.')
% A new function-handle variable fits a one-row table only.
F = table(@sin); F(:, 2) = table(@cos); disp(func2str(F.Var2))
T = table([1; 2]);
try, T(:, 2) = table(@cos); catch e, disp(e), end
% Row numbers of an assignment: whole numbers in any order, repeats (the last write wins),
% growth, a matrix of numbers, every variable kind; anything but whole positive numbers is refused.
% Each write goes into a table that shares its parts with B and into one held alone; both print.
make = @() table([1; 2; 3], int8([1; 2; 3]), [1 2; 3 4; 5 6], sparse([1; 0; 2]), ["a"; "b"; "c"], {1; 2; 3});
B = make();
writes = {
    'T(3, 1) = table(30);'
    'T([3 1], :) = table([30; 10], int8([-3; 500]), [7 8; 9 10], sparse([0; 5]), ["z"; "y"], {0; 9});'
    'T([2 2 2], [1 3]) = table([4; 5; 6], [1 1; 2 2; 3 3]);'
    'T([1 3; 2 1], 1) = table([11; 12; 13; 14]);'
    'T([2 3], 1) = table(7);'
    'T([3 1], 2) = table(int8(9));'
    'T([2 3], 1:2) = table(7, int8(8));'
    'T(5, [1 5]) = table(50, "e");'
    'T(zeros(1, 0), 1) = table(zeros(0, 1));'
    'T(1.5, 1) = table(1);'
    'T(0, 1) = table(1);'
    'T([1 NaN], 1) = table([1; 2]);'
    'T(-1, 1) = table(1);'
    'T([1 2], 1) = table([1; 2; 3]);'
};
for k = 1:numel(writes)
  fprintf('%s\n', writes{k});
  for alone = [false true]
    if alone, T = make(); else, T = B; end
    try
        eval(writes{k});
        fprintf('  %d rows: %s | %s | %s | %s | %s | %s\n', size(T, 1), mat2str(T.Var1'), mat2str(T.Var2'), ...
                mat2str(T.Var3), mat2str(full(T.Var4')), strjoin(T.Var5', ' '), mat2str(cell2mat(T.Var6')));
    catch e
        fprintf('  error: '); disp(e);
    end
  end
end
disp(B.Var1')
TT = timetable(seconds([1; 2; 3]), [1; 2; 3]);
TT([3 1], 1) = timetable(seconds([0; 0]), [30; 10]); disp(TT.Var1')
