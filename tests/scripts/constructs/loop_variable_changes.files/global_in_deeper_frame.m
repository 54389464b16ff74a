function global_in_deeper_frame(depth)
% The loop variable made global by a deeper frame of the same loop, which ends while the global
% lives on: the passes of the frames above go on with their own variable.
for k = 1:3
    y = accum_naive(1, 1, 1);
    if depth > 0 && k == 2, global_in_deeper_frame(depth - 1); end
    if depth == 0 && k == 1, global k, end
    fprintf('%d:%g ', depth, k);
end
end
