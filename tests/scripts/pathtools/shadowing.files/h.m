function y = h
y = 4;
