function y = f
y = 1;
