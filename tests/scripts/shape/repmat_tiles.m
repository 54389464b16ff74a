% repmat of a matrix, by scalar, separate counts and a count vector.
A = [1 2; 3 4];
B = repmat(A, 2, 3)
C = repmat(A, [1 2])
D = repmat(7, 2)
E = size(repmat(zeros(2, 3, 4), 2))
F = size(repmat(A, 1, 1, 3))
repmat(A, 1.5)
