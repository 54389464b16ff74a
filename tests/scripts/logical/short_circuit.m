% && and || take scalar truth values and skip the right operand once the left one decides.
a = 1 && 0
b = 0 || 2
c = 0 && undefined_function_name(1)
d = 3 || undefined_function_name(1)
e = int8(5) && 'x'
if 0 || [1] && true
  disp('taken')
end
x = 0;
while x < 3 && x ~= 2
  x = x + 1;
end
x
f = [1 2] && 1
