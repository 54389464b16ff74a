% Datetime arrays read by the serial-date builtins: wall-clock values in their own zone, NaT.
cases = {
  'datenum(datetime(2021,3,15,''TimeZone'',''UTC''))'
  'datenum(datetime(datetime(2021,3,15,''TimeZone'',''UTC''),''TimeZone'',''Asia/Shanghai''))'
  'datenum(datetime(2021,3,15))'
  'datenum(duration(36,0,0))'
  'datenum(datetime(2021,3,15),1)'
  'datevec(datetime(datetime(2021,3,15,''TimeZone'',''UTC''),''TimeZone'',''Asia/Shanghai''))'
  'datevec(datetime(2024,7,1,12,0,0,''TimeZone'',''Europe/Berlin''))'
  'datevec(duration(400*24+1.5,0,0))'
  'datevec(duration(36,0,0))'
  'datevec(duration(-36,0,0))'
  'datevec(calendarDuration(1,2,3,4,5,6.5))'
  'datevec(calquarters(1) + calweeks(2))'
  'datestr(datetime(2021,3,15,14,5,9))'
  'datestr(datetime(2024,7,1,0,30,0,''TimeZone'',''Europe/Berlin''),31)'
  'datestr([datetime(2021,3,15) NaT])'
  'weekday(datetime(2024,4,26))'
  'weekday([datetime(2024,4,26) NaT])'
  'weekday(datetime(2024,4,26,23,0,0,''TimeZone'',''UTC''))'
  'weekday(datetime(datetime(2024,4,26,23,0,0,''TimeZone'',''UTC''),''TimeZone'',''Asia/Tokyo''))'
  'weeknum(datetime(2024,12,31))'
  'weeknum([datetime(2024,1,7) NaT])'
  'm2xdate(datetime(1900,3,1))'
  'm2xdate(datetime(datetime(2024,1,1,20,0,0,''TimeZone'',''UTC''),''TimeZone'',''Asia/Tokyo''))'
  'months(datetime(2024,1,1),738500)'
  'calendar(datetime(2024,3,15)) - calendar(2024,3)'
  'calendar([datetime(2024,3,15) datetime(2024,4,15)])'
  'eomdate(datetime(2024,2,10))'
  'eomdate(NaT)'
  'time(calendarDuration(0,0,1,2,30,0))'
  'hours(time(calendarDuration(0,0,0,1000,0,0)))'
};
for k = 1:numel(cases)
  check(cases{k});
end
t = eomdate(datetime(2024, 2, 10, 15, 0, 0, 'TimeZone', 'Europe/Berlin'));
disp(datestr(t, 31)); fprintf('%.0f\n', posixtime(t))
t = eomdate(2024, 2, 'datetime'); disp(t); disp(isnat(eomdate(Inf, 2, 'datetime')))
t = x2mdate([1 2.5], 0, 'datetime'); disp(t)
t = today('datetime'); disp(class(t)); disp(mod(posixtime(t), 86400))
t = lweekdate(1, 2024, 5, 3, 'datetime'); disp(t)
