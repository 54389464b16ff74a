% Month lengths over implicit expansion, their result classes, and the refusals in element order.
cases = {
  'eomday(2024,1:12)'
  'eomday([2023; 2024],[2 3])'
  'eomday([1900 2000 2023 2024 0 -4 -100 -400],2)'
  'eomday(Inf,2)'
  'eomday(-Inf,1)'
  'eomday(-2147483648,2)'
  'eomday(int16(2024),2)'
  'eomday(2024,uint8(2))'
  'eomday(single(2023),2)'
  'eomday(2024,single(2))'
  'eomday(int8(0),int8(2))'
  'eomday(int64(2^32)+2100,2)'
  'eomday(int64(2^32)+100,int64(2))'
  'eomday(uint64(2000),2)'
  'eomday(ones(2,3,4)*2024,[1 2 3; 4 5 6])'
  'eomday(reshape([2023 2024 2100 2000 2024],1,1,5),[2 2; 3 4])'
  'eomday(zeros(1,0),13)'
  'eomday(NaN,zeros(0,3))'
  'eomday(2024,13)'
  'eomday(2024,0)'
  'eomday(uint8(2024),uint8(0))'
  'eomday(2024,2.5)'
  'eomday(2024,NaN)'
  'eomday(2024,Inf)'
  'eomday(2024,3e9)'
  'eomday(2024.5,2)'
  'eomday(NaN,2)'
  'eomday(3e9,2)'
  'eomday(2024.5,13)'
  'eomday(2024,13.5)'
  'eomday([2024 2024.5],[13 2])'
  'eomday(int8(1),int16(2))'
  'eomday(int8(1),single(2))'
  'eomday(single(1),int8(2))'
  'eomday(''a'',int8(2))'
  'eomday(''a'',2)'
  'eomday(true,2)'
  'eomday(2,1+2i)'
  'eomday("2024",2)'
  'eomday({2024},2)'
  'eomday(2024,struct())'
  'eomday([2020 2021],[1 2 3])'
  'eomday([2020; 2021],[1 2 3])'
  'eomday(2024)'
  'eomday(2024,2,1)'
};
for k = 1:numel(cases)
  check(cases{k});
end
% Above the parallel threshold: the same values, and the first bad element in column order.
y = repmat([1900 2000 2023 2024], 1, 300000); m = repmat([2 2 2 2 1 3 12 4], 1, 150000);
small = eomday([1900 2000 2023 2024 1900 2000 2023 2024], [2 2 2 2 1 3 12 4]);
big = eomday(y, m);
disp(isequal(big(1:8), small) && isequal(big(end-7:end), small))
m(700001) = 13;
try, eomday(y, m), catch err, disp(err), end
y(500003) = 2024.5;
try, eomday(y, m), catch err, disp(err), end
col = (1:1200)' + 1900; row = repmat(1:12, 1, 100);
t = eomday(col, row);
disp([size(t), t(100, 2), t(101, 2), t(1200, 14)])
