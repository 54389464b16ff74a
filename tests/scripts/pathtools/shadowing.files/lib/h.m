function y = h
y = 3;
