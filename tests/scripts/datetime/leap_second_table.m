% leapseconds: a fixed timetable, handed out unchanged by every call.
T = leapseconds;
size(T, 1)
T
[T2, vers] = leapseconds;
vers
adj = T.CumulativeAdjustment;
disp(seconds(adj([1 27]))')
disp(T.Type')
% Changing one result leaves the next call's alone.
T.Type(1) = '-';
T3 = leapseconds;
disp([T.Type(1) T3.Type(1)])
try, leapseconds(1), catch err, disp(err), end
try, [a, b, c] = leapseconds, catch err, disp(err), end
