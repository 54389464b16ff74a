% Element stores by whole-number subscripts: copies keep their values, growth, other types,
% subscripts out of range and bad values take the general path with its messages.
r = zeros(2, 3);
r2 = r;
i = 2; j = 3;
r(i) = 5; r(1, j) = 7; r(i, 1) = NaN; r(1) = -0;
disp(r); disp(r2);
disp(1 ./ r(1));
q = fill_in(r, 1, 2, 4);
disp(q); disp(r);
% Growth, a complex value, an int value, a logical target, a char target and a cell.
g = [1 2 3];
k = 4; g(k) = 9; disp(g);
k = 6; g(k) = 1; disp(g);
k = 2; g(k) = 1 + 2i; disp(g);
h = int8([1 2 3]); v = 300; h(k) = v; disp(h); disp(class(h));
d = [1 2 3]; v = int8(-7); d(k) = v; disp(d); disp(class(d));
b = [true false]; v = 0.5; k = 1; b(k) = v; disp(b); disp(class(b));
try
    v = NaN; b(k) = v;
catch err
    disp(err);
end
c = 'abc'; v = 66; c(k) = v; disp(c);
e = {1, 2}; v = 3; e(k) = v; disp(class(e)); disp(e{1});
% Subscripts that are not whole numbers inside the array.
w = [1 2 3];
for bad = [0 -1 1.5 NaN]
    try
        w(bad) = 1;
    catch err
        disp(err);
    end
end
t = true; w(t) = 8; disp(w);
m = [1 2; 3 4]; i = 3; j = 1;
m(i, j) = 5; disp(m);
a3 = zeros(2, 2, 2); i = 1; j = 3;
a3(i, j) = 4; disp(size(a3)); disp(a3(:)');
% Undefined target, shown statements, a value stored into itself.
clear u
k = 2; u(k) = 3; disp(u);
s = [1 2 3];
s(k) = 10
n = 4; n(1) = n; disp(n);
% A loop storing into an array another variable shares, then a cleared one.
z = ones(1, 4); y = z;
for k = 1:4, z(k) = k * k; end
disp(z); disp(y);
f = @(x) x + 1;
p = zeros(1, 3);
for k = 1:3, p(k) = f(k); end
disp(p);
% Stores of call results and element reads into an array a copy shares, one and two subscripts.
f = @(x) x * 3;
src = [5 6 7];
m = zeros(2, 3); m0 = m;
i = 2; j = 3;
m(i, j) = f(i); m(1, 2) = src(j); m(i) = f(src(1));
disp(m); disp(m0);
for k = 1:3
    m(1, k) = src(k); m(2, k) = f(k);
    if k == 1, keep = m; end
end
disp(m); disp(keep);
cc = {10, 20}; held = m; m(2, 2) = cc{2}; m(5) = cc{1}; disp(m); disp(held);
m(i, j) = f(1 + 1i); disp(m);
try
    m(3, 1) = f(1);
catch err
    disp(err);
end
disp(size(m));
