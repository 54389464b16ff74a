% Deleting rows, columns and elements of sparse matrices.
A = sparse([1 0 2; 0 3 0; 4 0 5]);
B = A;
B(2, :) = []
B(:, [1 3]) = []
C = A;
C([1 9]) = []
D = sparse([1; 0; 2]);
D(1) = []
A(:, :) = []
E = sparse(eye(2));
E(1, 1) = []
