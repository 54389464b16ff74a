function y = p
y = 5;
