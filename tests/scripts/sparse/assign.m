% Assignment into sparse matrices from dense and sparse values.
S = sparse(eye(3));
S(4, 4) = 1
S(2, 2) = 0
nnz(S)
A = sparse([1 0 2; 0 3 0]);
A(:, 2) = [5; 6]
A(1, :) = sparse([0 0 9])
A([1 2], [1 3]) = [1 2; 3 4]
A(logical([1 0; 0 0; 0 1])) = 7
A(2, 2) = 1i
B(2, 3) = sparse(5)
try
  A([1 2]) = [1 2 3];
catch
  disp('sizes refused')
end
