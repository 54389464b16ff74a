% Scalar results stored into the assigned variable's own value: no other holder of the old
% value sees the change, and every kind of operand and result keeps its class and value.
s = 1;
t = s;
s = s + 1;
disp([s t])
c = {s};
s = s * 10;
disp([c{1} s])
f = @() s;
s = s - 5;
disp([f() s])
u = 2;
u = u + u;
u = u / 8 - u
b = true;
b = 3 < 2;
class(b)
b = u >= 0.5
b = b + 1;
class(b)
n = int8(100);
n = n + 100
k = 7;
k = k .* 2;
k = 10 \ k;
k = k ./ 7
z = 0;
z = -z / 1;
disp(1 / z)
w = 1;
w = w + [1 2];
disp(w)
p = NaN;
p = p == p
% Loop variables and accumulators: values taken out during the loop keep their values.
acc = 0;
for i = 1:4
  acc = acc + i;
  seen(i) = acc;
  held{i} = i;
end
disp(seen)
disp([held{:}])
disp([i acc])
% Globals share one value between frames; an in-place update is seen by both.
global g
g = 1;
g = g + 1;
bump_global();
disp(g)
% A loop variable cleared or reassigned in the body is bound again on the next pass.
for m = 1:2
  clear m
  try
    y = m;
  catch err
    disp(err)
  end
end
for k = 1:3
  if k == 2
    k = 10;
  end
  disp(k)
end
% Operands read in place and operands evaluated mix: classes, shapes, and a right operand that
% changes the left variable (the left value is the one read before it ran).
x = 2;
y = [1 2] + x
y = x + [1 2]
y = x ^ 2
y = 3 - int8(5)
y = x * 'a'
y = x < [1 3]
w = x + side_effect();
disp([w x])
