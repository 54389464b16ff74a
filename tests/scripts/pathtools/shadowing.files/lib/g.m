function y = g
y = 2;
