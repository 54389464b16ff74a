% The variable an operator reads in place or stores into is replaced while the other operand
% runs, or a loop clears it: the values read before stand, the store goes to the variable as it
% is then.
x = 4;
for k = 1:2
  x = x + set_x([5 6]);
end
disp(x)
x = 7;
y = x - set_x([5 6]);
disp([x y])
x = 1;
x = x + set_x(50)
x = 2;
x = set_x(30) * x
y = 3;
h = y;
y = y + set_x(8);
disp([x y h])
s = 0;
for k = 1:3
  s = s + k;
  if k == 2
    clear s
    s = 100;
  end
end
disp(s)
