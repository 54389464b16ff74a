function y = failing(x)
y = x;
error('failing now');
end
