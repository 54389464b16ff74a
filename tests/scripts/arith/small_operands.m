% Double operands of a few elements under the five operators and the six comparisons: equal sizes, one element on either
% side, rows and columns, signed zeros, NaN and Inf, sizes around 128 elements, arrays of more
% than two dimensions, sizes that do not agree.
pairs = {{[1 2 3], [4 5 6]}, {2, [1 -2 0]}, {[4; 5; 6], 3}, {-0, [0 -0 1]}, {[0 -0], -0}, ...
         {[NaN 1 -Inf], [2 Inf -Inf]}, {[0.1 0.2 0.3], 0.7}, {[1 2; 3 4], [5 6; 7 8]}, ...
         {[1 NaN 3 -0], [NaN NaN 2 0]}, {2, [1 2 3 NaN]}, {[1 2 3 NaN], 2}, {1:128, 0.3}, {0.3, 1:129}, {(1:128) / 7, (1:128) * 3}, {reshape(1:8, 2, 2, 2), 3}, ...
         {zeros(1, 0), 1}, {[1 2 3], [1; 2]}, {5, 7}};
for k = 1:numel(pairs)
  a = pairs{k}{1};
  b = pairs{k}{2};
  rs = {a + b, a - b, a .* b, a ./ b, a .\ b, a < b, a <= b, a > b, a >= b, a == b, a ~= b};
  for j = 1:numel(rs)
    r = rs{j};
    if numel(r) > 8
      t = mat2str([r(1) r(end) sum(r(:))], 17);
    else
      t = mat2str(r(:).', 17);
    end
    fprintf('%d.%d %s %s %s\n', k, j, class(r), mat2str(size(r)), t);
  end
end
try
  [1 2 3] + [1 2];
catch err
  disp(err)
end
try
  [1 2 3] .* [1 2 3 4];
catch err
  disp(err)
end
try
  [1 2 3] < [1 2];
catch err
  disp(err)
end
% The result written over an operand, or left apart from it when something else holds it or
% the shapes differ.
x = [1 2 3];
x = x + 1
y = x;
x = x .* 2
y
x = 10 - x
x = x + [10; 20]
s = 2;
s = s - [1 2 3]
c = {[1 2 3]};
z = c{1};
z = z ./ 2
c{1}
t = [1 2 3];
t = t > 1
t = [1 2 3];
t = 2 == t
% A result is a value of its own: changed, grown, or copied.
w = [1 2 3];
v = w + 0;
v(2) = 9;
w
v(5) = 1
u = v;
u(1) = -1;
v
% Through handles and element functions.
f = @(q) q .* 2 - 1;
f([1 2 3])
g = @minus;
g(1, [1 2])
cellfun(@(q) q + 1, {[1 2], 3, zeros(0, 2)}, 'UniformOutput', false)
% Other classes beside a double keep their rules.
m = int8([100 -100 3]) + [100 -100 0.5]
n = uint8([1 2 3]) - [2 1 0.5]
p = single([1 2]) + [0.1 0.2]
q = [1 2] + 1i
e = true + [1 2]
h = 'ab' + [1 2]
l = [1 2] .* int16([3 4])
o = int8([1 2 3]) < [1.5 2 2.5]
j = single([0.1 0.2]) == [0.1 0.2]
