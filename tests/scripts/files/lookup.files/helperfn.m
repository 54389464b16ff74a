function y = helperfn(x)
y = x;
end
