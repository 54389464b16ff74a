function c = lister()
c = localfunctions;
end

function y = one(x)
y = x + 1;
end

function y = two(x)
y = x * 10;
end
