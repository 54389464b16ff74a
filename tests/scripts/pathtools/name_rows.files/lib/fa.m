function y = fa(x)
y = x;
