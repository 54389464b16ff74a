function fn
disp(1)
