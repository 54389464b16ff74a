function r = own_ans(x)
% The function's own ans: unset on entry, set by its statements, never the caller's.
r = exist('ans', 'var');
numel(1:x);
r = [r ans];
accum_naive(1, x, 1);
r = [r ans];
twice(x);
r = [r ans];
nothing_out(x);
r = [r ans];
end
