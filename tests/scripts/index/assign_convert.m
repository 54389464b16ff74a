% The target keeps its class; the assigned value is converted to it.
a = int8([1 2 3]);
a(1) = 200;
a(2) = 0 - 200;
a(3) = 2.5
b = int8([0 0 0]);
b(1) = NaN;
b(2) = 3.5;
b(3) = 0 - 2.5
c = uint8([10 20]);
c(2) = 0 - 5
d = [1 2 3];
d(2) = 1i;
isreal(d)
d(2) == 1i
l = true(1, 3);
l(2) = 0
l(3) = 5;
class(l)
e = [1 2];
e(2) = int16(7);
class(e)
f = 'abc';
f(2) = 66
try
  g = 'abc';
  g(1) = 1i;
catch err
  disp(err)
end
