% tzoffset, timeofday and timezones.
[dt, dst] = tzoffset(datetime(2024, [1 7], 1, 'TimeZone', 'Europe/Berlin'));
disp([hours(dt); hours(dst)])
dt
% Offsets at the instants next to the changes; half-hour daylight time; NaT and unzoned give NaN.
berlin = datetime([1711846799 1711846800 1729990799 1729990800], 'ConvertFrom', 'posixtime', 'TimeZone', 'Europe/Berlin');
[dt, dst] = tzoffset(berlin); disp([hours(dt); hours(dst)])
[dt, dst] = tzoffset(datetime(2024, [1 7], 1, 'TimeZone', 'Australia/Lord_Howe')); disp([hours(dt); hours(dst)])
disp(hours(tzoffset([NaT datetime(Inf, 'ConvertFrom', 'posixtime')] + days(0))))
disp(hours(tzoffset(datetime(2024, 1, 1, 'TimeZone', 'Asia/Kolkata'))))
disp(hours(tzoffset(datetime(2024, 7, 1))))
size(tzoffset(NaT(0, 2)))
try, tzoffset(5), catch err, disp(err), end
try, [a, b, c] = tzoffset(datetime(2024,1,1)), catch err, disp(err), end

% Time of day is the wall-clock time since local midnight, summer time included.
seconds(timeofday(datetime(2024, 5, 6, 13, 45, 30.25)))
[T, D] = timeofday(datetime(2024, 5, 6, 13, 45, 30.25))
b = datetime(2024, 7, 1, [12 0], [0 30], 0, 'TimeZone', 'Europe/Berlin');
hours(timeofday(b))
hours(timeofday(datetime(2024, 1, 1, 12, 0, 0, 'TimeZone', 'Europe/Berlin')))
% The day summer time starts: 03:30 is three and a half hours after midnight on the clock.
[T, D] = timeofday(datetime(2024, 3, 31, 3, 30, 0, 'TimeZone', 'Europe/Berlin'));
disp(hours(T)); disp(string(D, 'uuuu-MM-dd HH:mm xxx'))
% The same instant in two zones.
x = datetime(1712417400, 'ConvertFrom', 'posixtime', 'TimeZone', 'Asia/Shanghai');
[T, D] = timeofday(x); disp(hours(T)); disp(string(D, 'uuuu-MM-dd HH:mm xxx'))
[T, D] = timeofday(datetime(1712417400, 'ConvertFrom', 'posixtime')); disp(hours(T)); disp(string(D, 'uuuu-MM-dd HH:mm'))
[T, D] = timeofday([NaT datetime(Inf, 'ConvertFrom', 'posixtime')]); disp(seconds(T)); disp(D)
[T, D] = timeofday(datetime(2024, 1, 2, 3, 4, 5.5, 'Format', 'yyyy-MM-dd HH:mm:ss.SSS'))
[T, D] = timeofday(NaT(0, 2)); disp([size(T) size(D)])
try, timeofday(5), catch err, disp(err), end
try, timeofday(datetime(2024,1,1), 1), catch err, disp(err), end

% The zone list: areas match whole names without regard to case.
e = timezones('europe'); E = timezones('Europe');
disp(isequal(e, E))
names = E.('时区名称'); utc = E.('UTC偏移量'); dst = E.('DST偏移量');
k = find(strcmp(names, 'Europe/Berlin')); disp([utc(k) dst(k)])
A = timezones('Asia'); names = A.('时区名称'); utc = A.('UTC偏移量'); dst = A.('DST偏移量');
k = find(strcmp(names, 'Asia/Tokyo')); disp([utc(k) dst(k)])
disp(all(strncmp(names, 'Asia/', 5)))
G = timezones('Etc'); names = G.('时区名称'); utc = G.('UTC偏移量');
disp(utc(strcmp(names, 'Etc/GMT+5')))
L = timezones; names = L.('时区名称');
disp([any(strcmp(names, 'Europe/Berlin')) any(strcmp(names, 'CET')) any(strcmp(names, 'EST5EDT'))])
[T, v] = timezones('Pacific'); disp(ischar(v) && ~isempty(v))
errors = {'timezones(''Eur'')', 'timezones(1)', 'timezones(''Asia'', 1)', '[a, b, c] = timezones'};
for k = 1:numel(errors)
    try, eval(errors{k}); disp('no error'), catch err, disp(err), end
end
