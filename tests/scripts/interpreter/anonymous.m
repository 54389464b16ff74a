% Anonymous functions: captured values, varargin, nargin and nargout, argument-count errors,
% outputs of a body that is a call, and named handles.
a = 1;
f = @(x) x + a;
a = 2;
f(1)
g = @(varargin) varargin;
g()
g(1, 2)
h = @(a, varargin) nargin;
class(h(1, 2, 3))
h(1, 2, 3)
y = f(10);
disp(y)
p = @(x, y) x;
p(4)
try
  p2 = @(x, y) y;
  p2(1)
catch err
  disp(err)
end
try
  q = @(x) x;
  q(1, 2)
catch err
  disp(err)
end
try
  w = @(x) x * 2;
  [u, v] = w(1)
catch err
  disp(err)
end
k = @() 42;
k()
z = @(m) zeros(1, m);
z(3)
tw = @(v) sum(v);
tw([1 2 3]) + 1
r = @(n) n + 1;
r(r(1))
pl = @plus;
pl(2, 3)
fs = {@(x) x + 1, @(x) x * 10};
fs{2}(4)
st.fn = @(x) x - 1;
st.fn(10)
f
