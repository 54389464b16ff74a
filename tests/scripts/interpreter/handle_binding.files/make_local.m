function h = make_local()
% A handle to a local function, used after this file's function has returned.
h = @twice;
end

function y = twice(x)
y = 2 * x;
end
