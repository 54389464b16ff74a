function y = later(x)
y = x + 100;
end
