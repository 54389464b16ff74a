function r = second_fails(x)
r = x(2);
end
