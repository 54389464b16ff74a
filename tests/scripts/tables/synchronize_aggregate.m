% Aggregating retime and synchronize: one row per method over int8, double, logical and int8
% variables with an empty bin, repeated times and a row on the last target; then the ruled
% integer cases, edges, single targets and the refusals.
E = timetable(seconds([0;0;1;3;9]), int8([100;100;5;7;1]), [1;NaN;3;4;1], [true;false;true;true;true], ...
              int8([3;4;1;1;1]));
methods = {'sum','prod','mean','median','mode','min','max','count','firstvalue','lastvalue'};
for k = 1:numel(methods)
    S = retime(E, seconds(0:3), methods{k});
    fprintf('%s:', methods{k});
    fprintf(' %s', class(S.Var1), class(S.Var2), class(S.Var3));
    fprintf('\n');
    disp([double(S.Var1) S.Var2 double(S.Var3) double(S.Var4)]')
end
U = timetable(seconds(zeros(300,1)), uint8(ones(300,1)));
C = timetable(seconds([0;1;1]), ['a';'b';'c'], ["x";"y";"z"]);
F = timetable(seconds([3;1;2]), [3;1;2]);
Z = timetable(datetime(2024,1,1,'TimeZone','UTC') + minutes([0;30;60;90]), [1;2;3;4]);
secs = @(S) seconds(timetable2table(S).Time)';
cases = {
    'S = retime(U, seconds([0 1]), ''count''); disp(class(S.Var1)), disp(S.Var1'')'
    'S = retime(U, seconds([0 1]), ''sum''); disp(S.Var1'')'
    'disp(retime(timetable(seconds([0;0]), int32([2e9;2e9])), seconds([0 1]), ''sum'').Var1'')'
    'disp(retime(timetable(seconds([0;0]), int8([-3;-4])), seconds([0 1]), ''mean'').Var1'')'
    'disp(retime(timetable(seconds([0;0;0]), int8([1;2;2])), seconds([0 1]), ''mode'').Var1'')'
    'disp(retime(timetable(seconds([0;0;0;0]), [5;1;5;1]), seconds([0 1]), ''mode'').Var1'')'
    'disp(retime(timetable(seconds([0;1]), [1+2i;3]), seconds([0 2]), ''mean'').Var1.'')'
    'S = retime(F, seconds([1 2 3]), ''sum'', ''IncludedEdge'', ''right''); disp([secs(S); S.Var1''])'
    'S = retime(F, seconds([1 2 3]), ''sum''); disp([secs(S); S.Var1''])'
    'S = retime(F, seconds(2), ''sum''); disp([secs(S); S.Var1''])'
    'S = retime(F, seconds([1.5 2.5]), ''count''); disp([secs(S); S.Var1''])'
    'S = retime(C(:,1), seconds([0 1]), ''lastvalue''); disp(S.Var1'')'
    'S = retime(C(:,1), seconds([0 1]), ''count''); disp(S.Var1'')'
    'S = retime(Z, datetime(2024,1,1,''TimeZone'',''UTC'') + hours(0:1), ''mean''); disp(S.Var1'')'
    'disp(synchronize(E(:,2), F, ''union'', ''max''))'
    'retime(C, seconds([0 1]), ''count'')'
    'retime(C(:,1), seconds([0 1]), ''sum'')'
    'retime(C(:,2), seconds([0 1]), ''mean'')'
    'retime(C(:,2), seconds([0 1]), ''mode'')'
    'retime(C(:,2), seconds([0 1]), ''median'')'
    'retime(C(:,2), seconds([0 1]), ''prod'')'
    'retime(timetable(seconds(0), seconds(1)), seconds([0 1]), ''prod'')'
    'disp(size(retime(timetable(seconds(zeros(0,1)), zeros(0,1)), ''secondly'', ''mean'')))'
    'disp(retime(timetable(seconds([(0:2999)''; NaN]), ones(3001,1)), seconds([0 1000 3000]), ''sum'').Var1'')'
    'disp(retime(timetable(seconds([(0:1999)''; NaN; (2000:2999)'']), ones(3001,1)), seconds([0 1000 3000]), ''sum'').Var1'')'
    'disp(retime(timetable(seconds([(0:2999)''; 10]), ones(3001,1)), seconds([0 1000 3000]), ''count'', ''IncludedEdge'', ''right'').Var1'')'
    'S = synchronize(timetable(seconds([1;NaN;3]), [1;2;4]), timetable(seconds([1;2]), [10;20]), ''union'', ''sum''); disp([secs(S); S.Var1_1''; S.Var1_2''])'
    'retime(timetable(seconds(0), {1}), seconds([0 1]), ''count'')'
    'retime(F, seconds([2 1]), ''sum'')'
    'retime(F, seconds([1 2]), ''firstvalue'')'
    'retime(F, seconds([1 2]), ''sum'', ''IncludedEdge'', ''middle'')'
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
