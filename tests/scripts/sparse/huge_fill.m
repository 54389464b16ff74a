% Filling a huge sparse matrix with a nonzero scalar is refused before anything is tried;
% a zero fill and single writes need no room for the whole matrix.
U = sparse(1e6, 1e6);
U(:, :) = 0;
U(1e6, 1e6) = 3;
U(1e6, 1e6)
nnz(U)
U(:) = 1
