% Growing a cell array past what memory can hold raises the out-of-memory message, and the
% array is kept.
x = {1};
try
    x{1e12} = 1;
catch e
    disp(e)
end
try
    x{2^61} = 1;
catch e
    disp(e)
end
size(x)
