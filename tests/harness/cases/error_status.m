disp before
error boom
disp after
