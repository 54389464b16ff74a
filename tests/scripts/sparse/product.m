% Matrix products with a sparse operand: dense results for dense and sparse operands, sparse
% results for two sparse ones, and the refusals.
sparse([1 0; 0 2]) * [1 2; 3 4]
[1 2; 3 4] * sparse([0 1; 1 0])
R = sparse([1 0; 0 2]) * sparse([0 3; 4 0])
nnz(R)
R * [1; 1]
R = sparse([1 -1]) * sparse([1; 1])
nnz(R)
% A NaN meets no stored entry; a stored zero meets an infinity.
[1 NaN] * sparse([1; 0])
[Inf 2] * sparse([2; 1])
[Inf 2] * sparse([0; 1])
size(sparse(zeros(3, 0)) * sparse(zeros(0, 4)))
size(zeros(3, 0) * sparse(zeros(0, 4)))
issparse(sparse(zeros(3, 0)) * sparse(zeros(0, 4)))
C = sparse(eye(2)) * single([1 2; 3 4])
class(C)
issparse(C)
C = single([1i 0; 0 1]) * sparse(eye(2))
class(C)
% Larger products against the dense ones.
A = reshape(mod((1:30) * 7, 11) - 5, 5, 6);
A(A > 2) = 0;
B = reshape(mod((1:24) * 5, 9) - 4, 6, 4);
B(abs(B) > 2) = 0;
isequal(full(sparse(A) * sparse(B)), A * B)
isequal(sparse(A) * B, A * B)
isequal(A' * sparse(A), A' * A)
P = sparse(A) * sparse(B);
issparse(P)
nnz(P) == nnz(A * B)
try
  sparse(zeros(0, 3)) * sparse(ones(2))
catch err
  disp(err)
end
try
  sparse(ones(2, 3)) * sparse(ones(2))
catch err
  disp(err)
end
try
  ones(2, 3) * sparse(ones(2))
catch err
  disp(err)
end
try
  sparse(eye(2)) * int8([1 2; 3 4])
catch err
  disp(err)
end
try
  true(2) * sparse(eye(2))
catch err
  disp(err)
end
try
  ones(2, 2, 2) * sparse(eye(2))
catch err
  disp(err)
end
