function tf = same_values(x, y)
% True when x and y have one size and the same values, NaN matching NaN; sparse as full.
if issparse(x) || issparse(y), x = full(x); y = full(y); end
tf = isequal(size(x), size(y)) && isequaln(x, y);
end
