% isregular in elapsed time and in calendar units, with the step it returns.
TT = timetable(hours([0;1;2;3]), [1;2;3;4]);
A = timetable(seconds([1;2;3]), [10;20;30]);
t = datetime(2024,1,15) + calmonths(0:3);
ny = datetime(2024,3,8,12,0,0,'TimeZone','America/New_York') + caldays(0:3);
cases = {
    'isregular(TT)'
    'isregular(hours(1:5))'
    'isregular(milliseconds(1:5))'
    'isregular(seconds([1 1]))'
    'isregular(seconds(1))'
    'isregular(t)'
    'isregular(t,''months'')'
    'isregular(t,''Mo'')'
    'isregular(t,''quarters'')'
    'isregular(datetime(2024,1,31)+calmonths(0:2),''months'')'
    'isregular(datetime(2024,1,15)+calmonths([0 3 6]),''q'')'
    'isregular(ny,''days'')'
    'isregular(ny)'
    'isregular(ny(1)+calweeks(0:2),''weeks'')'
    'isregular(ny(1)+caldays([0 8 16]),''weeks'')'
    'isregular(hours(1:3),''days'')'
    'isregular([seconds(1) NaN])'
    'isregular([seconds(1) NaN seconds(3)])'
    'isregular(ones(2))'
    'isregular(hours(ones(2)))'
    'isregular(t,''x'')'
    'isregular(t,'''')'
    'isregular(t,3)'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
[tf, dt] = isregular(TT), [tf, dt] = isregular(milliseconds(1:5)), [tf,dt] = isregular(seconds([3 2 1]))
[tf, dt] = isregular(t, 'months'), [tf, dt] = isregular(datetime(2024,1,15)+calmonths([0 3 6]),'quarters')
[tf, dt] = isregular(ny(1)+calweeks(0:2),'weeks'), [tf, dt] = isregular(ny, 'days'), [tf, dt] = isregular(ny)
[tf, dt] = isregular(hours(1:3),'days'), [tf, dt] = isregular(t(1), 'days')
[tf, dt] = isregular(datetime(2024,1,1)+seconds([0 1 2]))
