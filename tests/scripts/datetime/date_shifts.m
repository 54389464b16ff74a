% dateshift: unit boundaries, rules, days of the week, sizes and refusals.
f = @(t) strjoin(string(t, 'uuuu-MM-dd HH:mm:ss EEE'), ', ');
t = datetime(2024, 3, 15, 10, 30, 0);
disp(f([dateshift(t, 'start', 'month') dateshift(t, 'start', 'month', 'next') dateshift(t, 'start', 'month', -2)]))
disp(f([dateshift(datetime(2024,2,10), 'end', 'month') dateshift(datetime(2024,2,10,8,0,0), 'end', 'day') ...
        dateshift(datetime(2024,2,10,8,20,0), 'end', 'hour')]))
disp(f([dateshift(datetime(2023,11,20), 'start', 'quarter') dateshift(datetime(2023,11,20), 'start', 'quarter', 'next') ...
        dateshift(datetime(2023,11,20), 'end', 'quarter') dateshift(datetime(2023,11,20), 'end', 'year', 'previous')]))
% Weeks start on Sunday.
disp(f([dateshift(datetime(2024,3,13,9,0,0), 'start', 'week') dateshift(datetime(2024,3,10,9,0,0), 'start', 'week') ...
        dateshift(datetime(2024,3,13), 'end', 'week')]))
% Nearest boundary: a tie keeps the earlier one.
disp(f([dateshift(datetime(2024,3,15,12,0,0), 'start', 'day', 'nearest') dateshift(datetime(2024,3,15,12,0,1), 'start', 'day', 'nearest') ...
        dateshift(datetime(2024,3,20), 'end', 'month', 'nearest') dateshift(datetime(2024,3,15,10,29,31), 'start', 'minute', 'nearest')]))
% Seconds drop their fraction; units match by prefix.
disp(f([dateshift(datetime(2024,3,15,10,30,5.75), 'start', 'second') dateshift(t, 'start', 'h') dateshift(t, 'end', 'hours', 1)]))

% Days of the week: Friday (6) from a Friday, a Saturday and a Monday.
fri = datetime(2024,3,15,10,0,0); sat = datetime(2024,3,16,10,0,0); mon = datetime(2024,3,18,10,0,0);
disp(f([dateshift(fri, 'dayofweek', 6) dateshift(sat, 'dayofweek', 6) dateshift(sat, 'dayofweek', 6, 'previous') ...
        dateshift(sat, 'dayofweek', 6, 0) dateshift(mon, 'dayofweek', 6, 'nearest') dateshift(mon, 'dayofweek', 'frid', 2)]))
disp(f([dateshift(sat, 'dayofweek', 'weekday', 'next') dateshift(datetime(2024,3,19), 'dayofweek', 'weekday') ...
        dateshift(fri, 'dayofweek', 'weekday', 2) dateshift(datetime(2024,3,17), 'dayofweek', 'weekday', 'previous') ...
        dateshift(sat, 'dayofweek', 'weekday', 'nearest') dateshift(datetime(2024,3,17), 'dayofweek', 'weekday', 'nearest')]))
disp(f([dateshift(datetime(2024,3,13,11,59,0), 'dayofweek', 'weekend', 'nearest') ...
        dateshift(datetime(2024,3,13,12,0,0), 'dayofweek', 'weekend', 'nearest') ...
        dateshift(datetime(2024,3,13), 'dayofweek', 'weekend') dateshift(datetime(2024,3,13), 'dayofweek', 'weekend', -2) ...
        dateshift(sat, 'dayofweek', 'Sunday', 'current')]))

% Zoned values shift on the local calendar: the day summer time starts in Berlin.
b = datetime(2024, 3, 31, 12, 0, 0, 'TimeZone', 'Europe/Berlin');
g = @(t) strjoin(string(t, 'uuuu-MM-dd HH:mm:ss xxx'), ', ');
disp(g([dateshift(b, 'start', 'day') dateshift(b, 'end', 'day') dateshift(b, 'start', 'hour') ...
        dateshift(b, 'dayofweek', 'saturday', 'previous') dateshift(b, 'start', 'month', 'next')]))
% Before year 1 the year keeps its era.
disp(f(dateshift(datetime(0, 6, 15), 'start', 'year')))

% Sizes: the rule's shape with a scalar t, t's shape with a scalar rule, empty inputs.
size(dateshift(t, 'start', 'day', [0 1 2; 3 4 5]))
r = dateshift(datetime(2024, 1, [1 2; 3 4]), 'start', 'month', [0 1; 2 3]); disp(f(r(:)'))
size(dateshift(datetime(2024, 1, [1 2 3; 4 5 6]), 'start', 'day', 1))
size(dateshift(NaT(0, 3), 'start', 'day'))
size(dateshift(t, 'start', 'day', zeros(2, 0)))
% NaT and infinite values pass through.
disp(f(dateshift([NaT datetime(Inf, 'ConvertFrom', 'posixtime') t], 'start', 'day')))

errors = {
    'dateshift(t, ''start'')'
    'dateshift(t, ''start'', ''day'', 1, 2)'
    '[a, b] = dateshift(t, ''start'', ''day'')'
    'dateshift(5, ''start'', ''day'')'
    'dateshift(t, ''middle'', ''day'')'
    'x = dateshift(t, ''s'', ''day'');'
    'dateshift(t, 5, ''day'')'
    'dateshift(t, ''start'', ''fortnight'')'
    'dateshift(t, ''start'', ''m'')'
    'dateshift(t, ''start'', 3)'
    'dateshift(t, ''start'', ''day'', ''ne'')'
    'dateshift(t, ''start'', ''day'', ''later'')'
    'dateshift(t, ''start'', ''day'', 1.5)'
    'dateshift(t, ''start'', ''day'', {1})'
    'dateshift(datetime(2024,1,[1 2 3; 4 5 6]), ''start'', ''day'', ones(3, 2))'
    'dateshift(t, ''dayofweek'', 8)'
    'dateshift(t, ''dayofweek'', 2.5)'
    'dateshift(t, ''dayofweek'', ''week'')'
    'dateshift(t, ''dayofweek'', ''someday'')'
    'dateshift(t, ''dayofweek'', ''fri'')'
    'dateshift(t, ''dayofweek'', ''weekday'', ''current'')'
    'dateshift(t, ''dayofweek'', ''weekend'', [1 0])'
};
for k = 1:numel(errors)
    try
        eval(errors{k});
        disp('no error')
    catch err
        disp(err)
    end
end
% Instants beyond the wall-clock arithmetic's range, among ordinary ones, in a fixed zone.
t = datetime([300000 2024 -300000], [1 5 3], [1 6 2], [12 7 23], [30 8 59], [0 9 0], 'TimeZone', 'UTC');
d = dateshift(t, 'start', 'day');
disp([year(d); month(d); day(d); hour(d); minute(d)])
