% Named steps and regular grids: duration rows on fixed lengths, datetime rows on calendar
% units (a daylight-saving day keeps local midnights), with fill and aggregation; then the
% refusals of the step arguments.
secs = @(S) seconds(timetable2table(S).Time)';
H = timetable(minutes([10;50;70;130]), [1;2;3;4]);
N = timetable(datetime(2024,3,9,12,0,0,'TimeZone','America/New_York') + hours([0;24;48]), [1;2;3]);
Z = timetable(datetime(2024,1,1,'TimeZone','UTC') + hours([1;25;50]), [1;2;3]);
cases = {
 'S = retime(H,''hourly'',''mean''); disp([secs(S)/3600; S.Var1''])'
 'S = retime(H,''hourly''); disp([secs(S)/3600; S.Var1''])'
 'S = retime(H,''hourly'',''sum'',''IncludedEdge'',''right''); disp([secs(S)/3600; S.Var1''])'
 'S = retime(H,''regular'',''previous'',''TimeStep'',minutes(40)); disp([secs(S)/60; S.Var1''])'
 'S = retime(H,''regular'',''count'',''TimeStep'',minutes(40)); disp([secs(S)/60; S.Var1''])'
 'S = retime(H,''regular'',''SampleRate'',1/1800); disp([secs(S)/60; S.Var1''])'
 'S = retime(Z,''daily'',''sum''); disp(S)'
 'S = retime(Z,''regular'',''sum'',''TimeStep'',caldays(2)); disp(S)'
 'S = retime(Z,''monthly'',''count''); disp(S)'
 'S = retime(N,''daily'',''count''); t = timetable2table(S).Time; disp([day(t)''; hour(t)''; S.Var1''])'
 'retime(H,''monthly'')'
 'retime(H,''regular'')'
 'retime(H,''regular'',''mean'')'
 'retime(H,''regular'',''TimeStep'')'
 'retime(H,''regular'',''TimeStep'',5)'
 'retime(H,''regular'',''TimeStep'',minutes([1 2]))'
 'retime(H,''regular'',''TimeStep'',minutes(-1))'
 'retime(H,''regular'',''TimeStep'',caldays(1))'
 'retime(H,''regular'',''SampleRate'',-5)'
 'retime(H,''regular'',''TimeStep'',minutes(5),''SampleRate'',10)'
 'retime(H,''regular'',''Step'',minutes(5))'
 'retime(H,''hourly'',''TimeStep'',minutes(5))'
 'retime(H,''m'')'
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
