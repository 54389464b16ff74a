% Assignment beyond the end grows the array and fills with zeros.
a = [1 2];
a(5) = 1
b = [1 2; 3 4];
b(3, 3) = 1
c = [];
c(3) = 7
d = 5;
d(2, 3) = 1
e = (1:3)';
e(5) = 9
t = 'ab';
t(4) = 'd';
double(t)
try
  m = ones(2);
  m(7) = 1;
catch err
  disp(err)
end
m
x = [];
x(end + 1) = 3;
x(end + 1) = 4
z = zeros(2, 3);
z(:, end + 1) = [1; 2]
n = 1:3;
n([1 1]) = [5 6]
g = zeros(2, 2);
g(:) = 1:4
