% synchronize and retime onto union, intersection, range and explicit targets with the fill and
% neighbour methods; each case prints the row times (seconds) and the first variables.
A = timetable(seconds([1;2;3]), [10;20;30]);
B = timetable(seconds([2;5]), [7;8]);
N = timetable(seconds([1;2;4;6]), [1;NaN;3;NaN]);
D = timetable(seconds([1;1;3]), [1;2;3]);
I = timetable(seconds([1;2;4]), int8([5;6;7]), ["a";"b";"c"], ['x';'y';'z']);
Q = timetable(seconds([3;NaN;1]), [3;9;1]);
R = timetable(seconds([3;2;1]), [30;20;10]);
X = timetable(seconds(1), 1, 2, 'VariableNames', {'x', 'x_1'});
Y = timetable(seconds(1), 3, 'VariableNames', {'x'});
Z = timetable(datetime(2024,1,1,'TimeZone','UTC') + hours([0;2]), [1;2]);
W = timetable(datetime(2024,1,1,'TimeZone','UTC') + hours([1;2]), [5;6]);
secs = @(S) seconds(timetable2table(S).Time)';
show = @(S) disp([secs(S); S.Var1_2']);
cases = {
    'show(synchronize(A,B))'
    'show(synchronize(A,B,''union'',''previous''))'
    'show(synchronize(A,B,''union'',''next''))'
    'show(synchronize(A,B,''union'',''nearest''))'
    'show(synchronize(A,B,''union'',''fillwithmissing''))'
    'show(synchronize(A,B,''union'',''fillwithconstant'',''Constant'',5))'
    'show(synchronize(A,B,''union'',''fillwithconstant''))'
    'show(synchronize(A,B,''intersection''))'
    'show(synchronize(timetable(seconds([2;2;1]),[1;2;3]),B,''intersection''))'
    'disp(secs(synchronize(Q,''intersection'')))'
    'show(synchronize(Q,A,''union''))'
    'show(synchronize(Q,A,''commonrange''))'
    'show(synchronize(A,B,''commonrange'',''previous''))'
    'show(synchronize(A,B,''first'',''next''))'
    'show(synchronize(A,B,''last'',''nearest''))'
    'show(synchronize(A,B,seconds([6 4 0]),''previous''))'
    'disp(retime(N,seconds(0:7),''previous'').Var1'')'
    'disp(retime(N,seconds(0:7),''next'').Var1'')'
    'disp(retime(N,seconds(0:7),''nearest'').Var1'')'
    'disp(retime(D,seconds([1 2]),''fillwithmissing'').Var1'')'
    'disp(retime(D,seconds([1 2]),''previous'').Var1'')'
    'disp(retime(D,seconds([1 2]),''nearest'').Var1'')'
    'disp(retime(I,seconds(1:4),''previous'').Var1'')'
    'disp(retime(I,seconds(0:5),''next'').Var1'')'
    'disp(retime(I,seconds(0:5),''nearest'').Var2'')'
    'disp(double(retime(I,seconds(0:2)).Var3''))'
    'disp(retime(I,seconds(0:2)).Var2'')'
    'disp(retime(R,seconds([0 1.5 2.5 4]),''previous'').Var1'')'
    'S = synchronize(R,A,''first''); disp([secs(S); S.Var1_1''; S.Var1_2''])'
    'synchronize(Q,''first'')'
    'synchronize(A,D,''last'')'
    'disp(synchronize(X,Y))'
    'S = synchronize(Z,W,''union'',''previous''); disp([hour(timetable2table(S).Time)''; S.Var1_2''])'
    'synchronize(A)'
    'synchronize(1,A)'
    'synchronize(A,Z)'
    'synchronize(Z,timetable(datetime(2024,1,1),1))'
    'synchronize(A,B,''union'',''lin'')'
    'synchronize(A,B,''p'')'
    'synchronize(A,B,''unite'')'
    'synchronize(A,B,[1 2])'
    'synchronize(A,B,''union'',B)'
    'synchronize(A,B,''union'',''EndValues'',0)'
    'synchronize(A,B,''union'',''fillwithconstant'',''Constant'',[1 2])'
    'synchronize(A,B,seconds([1 1 2]))'
    'synchronize(A,B,seconds([1 NaN]))'
    'synchronize(A,B,datetime(2024,1,1))'
    'synchronize(Q,A,''union'',''previous'')'
    'synchronize(timetable(seconds(1),true),A)'
    'retime(A,''union'')'
    'retime(A,''Inter'')'
    'retime(A)'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        eval(cases{k});
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
% Increasing and decreasing target vectors give the same rows in reverse order, for inputs with
% repeated row times and missing values, under every fill method (the two orders are mapped
% by different walks).
rng(5);
fills = {'previous', 'next', 'nearest', 'fillwithmissing', 'fillwithconstant'};
for k = 1:300
    na = randi(8); nb = randi(8);
    A = timetable(seconds(sort(randi(10, na, 1))), randi(5, na, 1));
    B = timetable(seconds(sort(randi(10, nb, 1))), randi(5, nb, 1));
    A.Var1(rand(na, 1) < 0.3) = NaN;
    B.Var1(rand(nb, 1) < 0.3) = NaN;
    tg = seconds(unique(randi(12, randi(6), 1)));
    m = fills{randi(numel(fills))};
    up = synchronize(A, B, tg, m, 'Constant', -1);
    down = synchronize(A, B, flipud(tg), m, 'Constant', -1);
    if ~isequaln([up.Var1_1 up.Var1_2], flipud([down.Var1_1 down.Var1_2]))
        fprintf('orders differ: %s, targets %s\n', m, mat2str(seconds(tg)'));
    end
end
disp('orders checked')
