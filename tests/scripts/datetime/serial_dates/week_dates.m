% Days of the week, weeks of the year and the dates of the last and n-th weekday of a month.
cases = {
  'weekday(715269)'
  'weekday(715269.9)'
  'weekday(-0.5)'
  'weekday([1 0 -1 7])'
  'weekday(int8([1 2 3]))'
  'weekday(uint8(0))'
  'weekday(single(738230.5))'
  'weekday([NaN 1])'
  'weekday(1,''bogus'')'
  'weekday({''26-Apr-2024'',''04/26/2024'',''2024-04-26''})'
  'weekday([''2024-04-26'';''2024-04-27''])'
  'weekday(zeros(2,0))'
  'weekday({''26-Apr-2024'',''x''})'
  'weekday({1})'
  'weekday(true)'
  'weekday(hours(1))'
  'weeknum(datenum(2024,1,1))'
  'weeknum(datenum(2024,1,7))'
  'weeknum(datenum(2024,4,26))'
  'weeknum(datenum(2024,12,31))'
  'weeknum(datenum(2024,12,31),2,true)'
  'weeknum(datenum(2021,1,1),2,true)'
  'weeknum(datenum(2024,1,1),1:7)'
  'weeknum([738000 NaN])'
  'weeknum(NaN,0)'
  'weeknum(Inf)'
  'weeknum(int32(738000))'
  'weeknum(738000,1.5)'
  'weeknum(738000,8)'
  'weeknum([738000 738001 738002],[1 2; 3 4])'
  'weeknum(738000,1,2)'
  'weeknum(738000,1,''a'')'
  'weeknum(''2024-04-26'')'
  'lweekdate(1,2024,5) - datenum(2024,5,26)'
  'lweekdate(6,2024,5) - datenum(2024,5,31)'
  'lweekdate(6,2024,5,7) - datenum(2024,5,24)'
  'lweekdate(6,2025,3,2) - datenum(2025,3,21)'
  'lweekdate(5,[1900 2000 2024],2) - datenum([1900 2000 2024],2,[22 24 29])'
  'lweekdate(1:7,2024,5)'
  'lweekdate(true,2024,5,[])'
  'lweekdate([],2024,5)'
  'lweekdate([1 2],[2024; 2025],5)'
  'lweekdate(false,2024,5)'
  'lweekdate(''a'',2024,5)'
  'lweekdate(1,2024.5,5)'
  'lweekdate(1,Inf,5)'
  'lweekdate(1,2024,13)'
  'lweekdate(1,2024,5,8)'
  'lweekdate(1,2024,5,0,''Datetime'')'
  'lweekdate(1,2024,5,0,''datenum'') - datenum(2024,5,26)'
  'nweekdate(2,1,2024,5) - datenum(2024,5,12)'
  'nweekdate(2,1,2024,5,3) - datenum(2024,5,12)'
  'nweekdate(1,5,2024,5,2) - datenum(2024,5,9)'
  'nweekdate(5,1,2024,2)'
  'nweekdate(2,1,ones(2,3)*2024,5)'
  'nweekdate(0,1,2024,5)'
  'nweekdate(1,8,2024,5)'
  'nweekdate(1,1,NaN,5)'
  'nweekdate(1,1,2024,5,-1)'
  'nweekdate(''x'',1,2024,5)'
};
for k = 1:numel(cases)
  check(cases{k});
end
[n, s] = weekday(715269)
[n, s] = weekday([715269 715270; 715271 715272], 'long')
[n, s] = weekday(1, 'long', 'SHORT')
[n, s] = weekday(1, 'EN_US', 'LONG')
try, [n, s] = weekday([NaN 1]), catch err, disp(err), end
try, [n, s] = weekday(1, 'bogus'), catch err, disp(err), end
t = lweekdate(1, 2024, 5, 3, 'datetime');
disp(class(t)); disp(datestr(t));
