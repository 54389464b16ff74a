function y = tools(x)
y = x;
