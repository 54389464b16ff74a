% Every reference of a sparse matrix is sparse.
S = sparse(eye(3));
S(2, 2)
z = S(1, 2)
size(z)
S(:, 2)
S(3, :)
A = sparse([1 0 2; 0 3 0]);
A(:)
A([2 1], [3 1])
A(logical([1 0; 0 1; 1 0]))
A(:, [3 3])
S(1, 1, 1)
