a = zeros(2, 3)
b = ones(2, 'int8')
c = eye(2, 3)
d = true(1, 3)
e = false(2)
f = zeros(1, 2, 'like', single(1))
class(f)
g = ones(2, 'uint16');
class(g)
h = zeros([2 1])
k = Inf(1, 2)
m = NaN(1, 2)
p = pi
q = eps
r = realmax
t = flintmax('single')
class(t)
u = eps('single')
