% Runs of rows, scattered rows, colons and masks select the same elements: each block form is
% checked against the same selection made one element at a time, on reference and assignment.
M = reshape(1:30, 5, 6);
rows = {2:4, 1:5, 5, 1:2, 4:5, [4 2 3], 4:-1:2, [1 1 3], 3:2, logical([0 1 1 0 1])};
cols = {[6 1], 2:3, 4, 1:6, logical([1 0 0 0 0 1])};
bad = 0;
for a = 1:numel(rows)
  for b = 1:numel(cols)
    I = rows{a};
    J = cols{b};
    if islogical(I), Ii = find_true(I); else, Ii = I; end
    if islogical(J), Jj = find_true(J); else, Jj = J; end
    R = M(I, J);
    E = zeros(numel(Ii), numel(Jj));
    for i = 1:numel(Ii)
      for j = 1:numel(Jj)
        E(i, j) = M(Ii(i), Jj(j));
      end
    end
    if numel(R) ~= numel(E) || nnz(R ~= E) > 0, bad = bad + 1; disp([a b]); end
    % A matrix value and a scalar value, written through the same subscripts.
    A = M;
    A(I, J) = -E;
    S = M;
    S(I, J) = 0;
    F = M;
    G = M;
    for i = 1:numel(Ii)
      for j = 1:numel(Jj)
        F(Ii(i), Jj(j)) = -E(i, j);
        G(Ii(i), Jj(j)) = 0;
      end
    end
    if nnz(A ~= F) > 0 || nnz(S ~= G) > 0, bad = bad + 1; disp([a b]); end
  end
end
bad
% The same forms on other element classes.
t = int8(M);
t(2:3, [2 5])
t([3 2], 2:3) = int8(-1);
t(1:4, 1:3)
c = 'abcdefghijklmnopqrst';
c = reshape(c, 4, 5);
c(2:3, [5 1])
z = M + 1i * M;
z(2:3, 4)
z(2:3, [6 4]) = [1i 2; 3 4i];
z(2:3, 4:6)
k = M > 12;
k(1:3, 2:4)
s = "abc";
s(2, 2:3) = ["x" "y"]
% Growth through runs: a new block past the last row and column.
g = reshape(1:4, 2, 2);
g(3:4, 2:3) = [5 6; 7 8]
g(1, 5) = 9;
size(g)
% Deletion of a run and of scattered rows gives the same array.
d1 = M;
d1(2:4, :) = [];
d2 = M;
d2([4 2 3], :) = [];
nnz(d1 ~= d2)
d1
% Errors keep their order: a form error anywhere wins over a bound error earlier.
try
  M([40 1.5], 1)
catch err
  disp(err)
end
try
  M([40 0], 1)
catch err
  disp(err)
end
try
  M([0 40], 1)
catch err
  disp(err)
end
try
  M(2:6, 1)
catch err
  disp(err)
end
try
  M(logical([0 0 0 0 0 1]), 1)
catch err
  disp(err)
end
v = 1:5;
v(v > 2)
v(logical([1 0 1]))
v(logical([0 0 0 0 0]))
% Linear subscripts: a mask, its positions and a run pick the same elements, as reference and
% as assignment (repeated positions take the last value).
w = reshape(1:12, 3, 4);
m = w > 4 & w < 9;
p = find_true(m);
nnz(w(m)' ~= w(p)) + nnz(w(m)' ~= w(5:8))
x1 = w;
x1(m) = 0;
x2 = w;
x2(p) = 0;
nnz(x1 ~= x2)
x1(:)'
y = 1:6;
y([2 2 5]) = [7 8 9]
y(9) = 1
% Runs a:s:b as linear subscripts, each against its positions taken one at a time.
v = 10:10:90;
runs = {2:4, 4:-1:2, 1:2:9, [3 3 3], 9:-4:1, (2:5)', 1:9, [9 1 5], [2 7 2 7], int32([8 1 4]), [6; 2]};
bad = 0;
for a = 1:numel(runs)
  K = runs{a};
  R = v(K);
  A = v;
  A(K) = -K;
  for i = 1:numel(K)
    if R(i) ~= v(K(i)), bad = bad + 1; end
  end
  F = v;
  for i = 1:numel(K)
    F(K(i)) = -K(i);
  end
  if nnz(A ~= F) > 0, bad = bad + 1; end
end
bad
size(v((2:5)'))
W = reshape(1:12, 3, 4);
W(2:2:8)
W(5:-1:4) = 0
u = 1:3;
u(5:6) = [5 6]
c2 = (1:3)';
c2(4:5) = 9
try
  v(8:10)
catch err
  disp(err)
end
try
  v([3 10 1])
catch err
  disp(err)
end
try
  v([3 NaN 1])
catch err
  disp(err)
end
try
  v([2 0 2.5])
catch err
  disp(err)
end
% A subscript that is the target itself, in reference and assignment.
o = [3 1 2];
o(o)
o(o) = [10 20 30]
o2 = [2 4];
o2(o2) = 7
try
  v(1.5:1:3.5)
catch err
  disp(err)
end
try
  v(0:2)
catch err
  disp(err)
end
try
  v(2:4) = [1 2];
catch err
  disp(err)
end
% A mask that is the target itself, a mask longer than the target, and masks on other classes.
e = logical([1 0 1 1]);
e(e) = false
e2 = logical([0 1 1]);
e2(e2) = [true false]
x3 = 1:4;
x3(logical([0 0 0 0 0 1])) = 9
q = {1, 'a', 3};
q(logical([1 0 1]))
q(logical([0 1 1])) = {7, 8}
h = 'abcd';
h(h > 'b') = 'Z'
try
  x3(logical([1 1])) = [1 2 3];
catch err
  disp(err)
end
function r = find_true(m)
  r = [];
  for k = 1:numel(m)
    if m(k), r(end + 1) = k; end
  end
end
