% withinrange, containsrange and overlapsrange against every interval type, points and spans.
A = timetable(seconds([1;2;3]), [10;20;30]);
E = timetable(seconds(zeros(0,1)), zeros(0,1));
N = timetable(seconds([NaN;2;3]), [1;2;3]);
Z = timetable(datetime(2024,1,1,'TimeZone','Europe/Paris') + hours(0:2)', [1;2;3]);
U = timetable(datetime(2024,1,1) + hours(0:2)', [1;2;3]);
Jan = timetable(datetime(2024,1,1) + caldays([0;10;30]), [1;2;3]);
fns = {'withinrange', 'containsrange', 'overlapsrange'};
ranges = {
    'timerange(seconds(0),seconds(10))'
    'timerange(seconds(1),seconds(3))'
    'timerange(seconds(1),seconds(3),''closed'')'
    'timerange(seconds(1),seconds(3),''open'')'
    'timerange(seconds(1),seconds(3),''openleft'')'
    'timerange(seconds(3),seconds(5))'
    'timerange(seconds(3),seconds(5),''openleft'')'
    'timerange(seconds(0),seconds(1))'
    'timerange(seconds(0),seconds(1),''closed'')'
    'seconds(2)'
    'seconds(5)'
    'timetable(seconds([2;1.5]),[1;2])'
};
for k = 1:numel(ranges)
    r = eval(ranges{k});
    fprintf('%-44s', ranges{k});
    for f = 1:3
        [tf, w] = feval(fns{f}, A, r);
        fprintf(' %s %s %s', fns{f}(1), mat2str(tf), mat2str(w'));
    end
    fprintf('\n');
end
cases = {
    'withinrange(Jan,timerange(datetime(2024,1,15),''months''))'
    'containsrange(Jan,timerange(datetime(2024,1,15),''months''))'
    'overlapsrange(Z,timerange(datetime(2024,1,1,1,0,0,''TimeZone'',''Asia/Tokyo''),datetime(2024,1,2,''TimeZone'',''Asia/Tokyo'')))'
    'withinrange(E,seconds(1))'
    'withinrange(N,timerange(seconds(0),seconds(10)))'
    'containsrange(A,timetable(seconds([NaN;2]),[1;2]))'
    'overlapsrange(N,seconds(2))'
    'withinrange(Z,datetime(2024,1,1))'
    'withinrange(U,datetime(2024,1,1,''TimeZone'',''UTC''))'
    'withinrange(A,datetime(2024,1,1))'
    'withinrange(U,seconds(1))'
    'withinrange(A,seconds([1 2]))'
    'withinrange(A,3)'
    'withinrange(A,E)'
    'withinrange([1 2],seconds(1))'
    'withinrange(A)'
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
[tf, w] = withinrange(N, timerange(seconds(0), seconds(10))); disp(w')
[tf, w] = containsrange(E, seconds(1)); disp(size(w))
