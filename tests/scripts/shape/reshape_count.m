% The element count must not change.
A = 1:10;
reshape(A, [3 4])
