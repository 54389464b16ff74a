function y = g(x)
y = x;
