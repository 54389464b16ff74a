% size with one, two and more outputs, listed dims and the scalar queries.
A = zeros(3, 4, 5);
sz = size(A)
[m, n] = size(A)
[a, b, c, e] = size(A)
d2 = size(A, 2)
d4 = size(A, 4)
dv = size(A, [2 3])
ds = size(A, 3, 1)
[p, q] = size(A, 3, 1)
n0 = size(zeros(0, 3))
ne = numel(A)
nd = ndims(A)
len = length(A)
len0 = length(zeros(0, 5, 2))
% numel of dense arrays of each class and shape, and of the other kinds of value.
vals = {zeros(2, 3, 4), zeros(0, 3), [], 'abc', int8([1 2 3]), true(2, 2), single(1:5), uint64(7), 1 + 2i, ...
        {1, 2, 3}, struct('a', {1, 2}), sparse(eye(3)), ["a", "b"], @sin};
for k = 1:numel(vals), fprintf('%d ', numel(vals{k})); end
fprintf('\n');
size(A, 0)
