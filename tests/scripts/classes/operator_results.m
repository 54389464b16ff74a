% An operator that a class method carries out shows its result and sets ans like any statement;
% with a semicolon it only sets ans, and inside an expression neither.
n = Neg;
-n
n + 1
1 + n;
disp(ans)
p = Point(1, 2);
p + p
x = -n + 1
c = Counter;
c == c
c ~= c;
disp(ans)
