function [a, b] = area2(x, y)
a = x * y;
b = a / 2;
end
