function y = tools(x)
y = 2 * x;
