function nest_loops(depth)
% The same loop run again in a deeper frame of its function while its own passes are under way.
for k = 1:2
    y = accum_naive(1, 1, 1);
    if depth > 0, nest_loops(depth - 1); end
    fprintf('%d:%g ', depth, k);
end
end
