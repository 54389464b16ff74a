% More outputs than listed dims is refused.
A = zeros(3, 4, 5);
[p, q, r] = size(A, 1, 2)
