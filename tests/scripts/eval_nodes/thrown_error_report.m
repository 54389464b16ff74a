% A builtin's own error, not caught, inside a function: its message and each location are shown.
x = 4;
disp(sqrt(x));
y = raise_in(7)
