% isbetween, isdatetime, isduration, isdst and isweekend.
a = datetime(2024, 1, 1); b = datetime(2024, 2, 1); m = datetime(2024, 1, 15);
types = {'closed', 'open', 'openright', 'openleft', 'closedleft', 'CLOSEDRIGHT', 'o', 'openl'};
for k = 1:numel(types)
    fprintf('%-12s %s\n', types{k}, num2str([isbetween(a, a, b, types{k}) isbetween(b, a, b, types{k}) ...
            isbetween(m, a, b, types{k}) isbetween(NaT, a, b, types{k}) isbetween(m, NaT, b, types{k})]));
end
isbetween(a, a, b)
% Implicit expansion in two dimensions; dimensions above two need equal sizes or scalars.
size(isbetween(datetime(2024, 1, [1 2 3]), datetime(2024, 1, [1; 2]), b))
isbetween(datetime(2024, 1, [1 2 3]), datetime(2024, 1, [1; 2]), datetime(2024, 1, 2))
size(isbetween(NaT(0, 3), datetime(2024, 1, [1 2 3]), b))
t3 = datetime(2024, 1, reshape(1:12, 2, 3, 2));
size(isbetween(t3, a, b))
r = isbetween(a, t3 - days(5), t3); disp(size(r)); disp(r(:)')
% Durations, texts read in the zone of the first datetime, zones on both sides.
isbetween(hours([1 2 3]), hours(2), hours(3), 'openleft')
isbetween(datetime(2024, 1, 15, 'TimeZone', 'Asia/Tokyo'), '2024-01-15 00:00:00', '2024-01-15 00:00:01')
tokyo = datetime(2024, 1, 15, 'TimeZone', 'Asia/Tokyo');
[isbetween(tokyo, datetime(2024, 1, 14, 15, 0, 0, 'TimeZone', 'UTC'), datetime(2024, 1, 14, 10, 0, 0, 'TimeZone', 'America/New_York')) ...
 isbetween(tokyo, datetime(2024, 1, 14, 15, 0, 0, 'TimeZone', 'UTC'), tokyo, 'open')]
errors = {
    'isbetween(a, a)'
    'isbetween(a, a, b, ''open'', 1)'
    'isbetween(a, 5, b)'
    'isbetween(a, {1}, b)'
    'isbetween(a, hours(1), b)'
    'isbetween(''2024-01-01'', ''2024-01-01'', ''2024-01-02'')'
    'isbetween(a, a, b, ''opening'')'
    'isbetween(a, a, b, '''')'
    'isbetween(a, a, b, 3)'
    'isbetween(datetime(2024,1,[1 2 3]), datetime(2024,1,[1 2]), b)'
    'isbetween(t3, datetime(2024,1,[1 2 3; 4 5 6]), b)'
    'isbetween(datetime(2024,1,1,''TimeZone'',''UTC''), a, b)'
};
for k = 1:numel(errors)
    try
        eval(errors{k});
        disp('no error')
    catch err
        disp(err)
    end
end

% Type tests.
disp([isdatetime(a) isdatetime(hours(1)) isdatetime(5) isdatetime('2024-01-01') isdatetime(NaT(0, 0))])
disp([isduration(hours(1)) isduration(a) isduration(hours([])) isduration(calweeks(1))])
try, isdatetime(a, b), catch err, disp(err), end
try, isduration(), catch err, disp(err), end

% Daylight time is judged at each instant: the hour before and after the Berlin changes.
berlin = datetime([1711846799 1711846800 1729990799 1729990800 NaN], 'ConvertFrom', 'posixtime', 'TimeZone', 'Europe/Berlin');
isdst(berlin)
isdst(datetime(2024, [1 7], 15, 'TimeZone', 'Australia/Sydney'))
isdst(datetime(2024, 7, 1))
isdst(datetime([-Inf Inf], 'ConvertFrom', 'posixtime', 'TimeZone', 'Europe/Berlin'))
size(isdst(NaT(0, 3)))
try, isdst(hours(1)), catch err, disp(err), end
try, isdst('2024-07-01'), catch err, disp(err), end

% Weekends on the local wall clock.
isweekend(datetime(2024, 3, [8 9 10 11]))
shanghai = datetime(1709928000, 'ConvertFrom', 'posixtime', 'TimeZone', 'Asia/Shanghai');
[isweekend(shanghai) isweekend(datetime(1709928000, 'ConvertFrom', 'posixtime'))]
isweekend([NaT datetime(2024, 3, 9)])
size(isweekend(NaT(2, 0)))
try, isweekend(5), catch err, disp(err), end
