% Calendar components of instants read in their own zones: across daylight-saving changes,
% month and year ends, leap days, and NaT.
rows = {
    1711846799, 'Europe/Berlin'      % last second of winter time
    1711846800, 'Europe/Berlin'      % first second of summer time
    1729990799, 'Europe/Berlin'      % last second of summer time
    1729990800, 'Europe/Berlin'      % repeated hour, second time
    1710053999, 'America/New_York'
    1710054000, 'America/New_York'
    1704034800, 'Asia/Tokyo'         % new year in Tokyo, still 2023 in UTC
    1704034800, 'UTC'
    1709251199.5, 'UTC'              % end of a leap day
    1735687800, 'Asia/Kolkata'       % half-hour offset carries into the new year
    1735687800, ''                   % unzoned: read as UTC
    NaN, 'Europe/Berlin'
};
for k = 1:size(rows, 1)
    if isempty(rows{k, 2})
        t = datetime(rows{k, 1}, 'ConvertFrom', 'posixtime');
        rows{k, 2} = '(unzoned)';
    else
        t = datetime(rows{k, 1}, 'ConvertFrom', 'posixtime', 'TimeZone', rows{k, 2});
    end
    [y, m, d] = ymd(t);
    [h, mi, s] = hms(t);
    fprintf('%-17s %s | %s | %s\n', rows{k, 2}, num2str([y m d h mi s]), ...
            num2str([year(t) quarter(t) month(t) day(t) hour(t) minute(t) second(t)]), ...
            num2str([day(t, 'dayofweek') day(t, 'dayofyear') week(t) second(t, 'secondofday') year(t, 'gregorian')]));
end

% Years before year 1 are astronomical unless asked for the era's count.
bc = datetime([0 -1], 1, 1);
disp([year(bc); year(bc, 'gregorian')])
disp(quarter(datetime(2024, [3 4 12], 1)))
% A late-December day counted in the next year's first week follows its previous week.
disp(week(datetime(2024, 12, [21 28 29 31])))
disp(week(datetime(2024, 3, [1 9 10]), 'weekofmonth'))
fprintf('%.3f %.3f\n', second(datetime(2024,3,15,12,34,56.789)), second(datetime(2024,3,15,12,34,56.789), 'secondofday'));

% Names, prefixes of kind words, NaT and empty arrays.
month(datetime(2024, [1 12], 1), 'N')
month([datetime(2024, 2, 1) NaT], 'shortname')
day(datetime(2024, 3, [10 16]), 'name')
year(datetime(2024, 1, 1), 'g')
size(hour(NaT(0, 3)))
size(month(NaT(2, 0), 'name'))

% The same instant, zoned and unzoned.
z = datetime(1712417400, 'ConvertFrom', 'posixtime', 'TimeZone', 'Asia/Shanghai');
u = datetime(1712417400, 'ConvertFrom', 'posixtime');
disp([day(z) hour(z) day(u) hour(u)])

% Durations: every part carries the sign, hours are not folded into days.
[h, m, s] = hms(hours(2) + seconds(1.5)); disp([h m s])
[h, m, s] = hms(minutes(-90)); disp([h m s])
[h, m, s] = hms(hours(25)); disp([h m s])
[h, m, s] = hms(hours([NaN Inf])); disp([h; m; s])
h = hms(seconds([3599 3600; 7200 -1])); disp(h)

errors = {
    'ymd(hours(1))'
    'hms(5)'
    'year(5)'
    'year()'
    'quarter(datetime(2024,1,1), ''x'')'
    'hour(datetime(2024,1,1), 1)'
    'year(datetime(2024,1,1), 5)'
    'year(datetime(2024,1,1), ''julian'')'
    'week(datetime(2024,1,1), ''x'')'
    'second(datetime(2024,1,1), ''s'')'
    'second(datetime(2024,1,1), ''minute'')'
    'month(datetime(2024,1,1), ''day'')'
    'day(datetime(2024,1,1), ''dayof'')'
    'day(datetime(2024,1,1), ''week'')'
    'week(datetime(2024,1,1), '''')'
    '[a, b] = year(datetime(2024,1,1))'
    '[a, b, c, d] = ymd(datetime(2024,1,1))'
};
for k = 1:numel(errors)
    try
        eval(errors{k});
        disp('no error')
    catch err
        disp(err)
    end
end
