function r = fill_in(r, i, j, x)
% Element stores inside a function: the copy the caller holds is left alone.
r(i) = x;
r(i, j) = -x;
k = i + 1;
r(k) = x * 10;
end
