% Serial day numbers from date vectors, components and texts, and date vectors back.
cases = {
  'datenum(2021,3,15)'
  'datenum([2021 3 15 12 0 0])'
  'datenum(2021,13,1) - datenum(2022,1,1)'
  'datenum(2021,0,1) - datenum(2021,1,1)'
  'datenum(2024,3,0)'
  'datenum([1900 2 28; 1900 3 1; 2000 2 29; 2024 2 29])'
  'datenum(0,1,1)'
  'datenum(-1,12,31)'
  'datenum(-4,3,1) - datenum(-4,2,28)'
  'datenum(2021,3,15,25,61,61.5)'
  'datenum([2021 2021],1,1)'
  'datenum([2 4 6; 1 3 5])'
  'datenum(ones(2,4))'
  'datenum(738230)'
  'datenum(2024.5,1,1)'
  'datenum(NaN,1,1)'
  'datenum(''15-Mar-2021'')'
  'datenum(''15-Mar-2021 14:05'')'
  'datenum(''03/15/2021'',''mm/dd/yyyy'')'
  'datenum(''15-Mar-21'',''dd-mmm-yy'',1900)'
  'datenum(''15-Mar-21'',1900,''dd-mmm-yy'')'
  'datenum(''15-Mar-21'',1900)'
  'datenum({''15-Mar-2021'',''16-Mar-2021''})'
  'datenum(["2021-03-15" "2021-03-16 06:00:00"])'
  'datenum([''15-Mar-2021'';''16-Mar-2021''])'
  'datenum(''20210315'',''yyyymmdd'')'
  'datenum(2021,3)'
  'datenum(int32(2021),3,15)'
  'datenum([2020 2021],[1;2],1)'
  'datenum(ones(2,3,2))'
  'datenum(true)'
  'datenum(''15-Mar-21'',1900.5)'
  'datenum(''15-Mar-21'',''dd-mmm-yy'',''x'')'
  'datenum(''15-Mar-21'',1,2)'
  'datevec(738230.5)'
  'datevec(1)'
  'datevec(0)'
  'datevec([738230; 738231.75])'
  'datevec([NaN Inf])'
  'datevec(''15-Mar-2021 14:05:09'')'
  'datevec(''21/03/15'',''yy/mm/dd'')'
  'datevec(738230,1900)'
  'datevec(''15-Mar-21'',1900.5)'
  'datevec(''15-Mar-21'',{1})'
  'datevec(int8(3))'
};
for k = 1:numel(cases)
  check(cases{k});
end
[y, m, d] = datevec([738230 738260]);
disp([y; m; d])
% Round trip: the day number of the date vector of x is x, to the millisecond a date vector keeps.
x = [-800000.25, -1, 0.5, 1, 59.75, 693962, 719529.125, 738230.5, 739311, 2958465.999988426];
disp(max(abs(datenum(datevec(x)) - x(:))) < 1 / 86400000)
