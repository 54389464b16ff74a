% Subscripts are truncated toward zero and kept when the result lies in 1..n, n itself not
% truncated: each row a subscript, then the sums over lengths n from -0.5 to 4.
subs = [0; 0.5; 0.99999999999999989; 1; 1.5; 2.9999999999999996; 3; 3.25; 3.5; 3.75; 4; 4.5; ...
        -0; -0.5; -1; -3.5; NaN; Inf; -Inf; 2^52 + 0.5; 2^53; 2^62; 2^63; 2^64; 1e300; realmin; eps];
for n = [-0.5 -0 0 0.5 0.99999999999999989 1 2.9999999999999996 3 3.5 4]
    for k = 1:numel(subs)
        y = accum_naive(subs(k), 10 * k, n);
        fprintf('%.17g %.17g:', n, subs(k)); for v = y', fprintf(' %g', v); end, fprintf('\n');
    end
end
% All at once, with repeats: the sums of a bin in the order given.
disp(accum_naive([subs; subs; 2; 2.5], (1:2 * numel(subs) + 2)', 3.5)')
disp(accum_naive([1; 1; 1], [1e16; 1; 1], 1) - 1e16)
