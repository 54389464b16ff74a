function y = q
y = 6;
