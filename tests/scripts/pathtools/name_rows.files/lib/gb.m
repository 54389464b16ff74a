function y = gb(x)
y = x + 1;
