% Large operands take the parallel path; the results must not change.
a = 1:10000;
sum(a + a)
b = 1:9999;
sum(b + b)
c = (1:100)' + (1:120);
sum(c(:))
c(100, 120)
d = int8(ones(1, 10000) * 100) + int8(100);
sum(double(d))
m = reshape(1:20000, 100, 200);
e = m(:, 1:2:end) + 1;
size(e)
e(100, 100)
sum(e(:))
