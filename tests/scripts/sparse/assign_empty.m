% Empty dense values assigned into sparse matrices that hold no element.
S = sparse(zeros(0, 3));
S(:, :) = zeros(0, 3);
size(S)
T = sparse(false(0, 2));
T(:, :) = false(0, 2);
size(T)
U = sparse(zeros(0, 4));
U(:, [1 3]) = zeros(0, 2);
size(U)
issparse(U)
