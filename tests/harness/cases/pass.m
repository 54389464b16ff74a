disp hello
disp 世界
