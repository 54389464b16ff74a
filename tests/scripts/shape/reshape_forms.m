% reshape by size vector, separate sizes and one derived size.
A = 1:10;
B = reshape(A, [5 2])
C = reshape(A, 5, [])
D = reshape(A, [], 5)
E = size(reshape(1:6, 2, 1, 3))
F = reshape(1:6, 6)
reshape(A, 3, [])
