% A UTF-8 byte-order mark before the first line is no part of a script or a function file.
x = 1;
disp(x)
disp(doubled(4))
