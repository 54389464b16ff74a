% Sparse triangular solves with dense and sparse right-hand sides.
x = zelv_splsolve(sparse([1 0; 1 1]), [1; 2])
x = zelv_spusolve(sparse([2 1; 0 1]), [3; 1])
% A sum that cancels stays a stored zero.
x = zelv_splsolve(sparse([1 0; 1 1]), sparse([1; 1]))
nnz(x)
% Every column of B is solved.
x = zelv_splsolve(sparse([1 0; 1 1]), [1 2; 2 4])
X = zelv_spusolve(sparse([2 1; 0 1]), sparse([3 0 1; 1 0 0]))
% Only the named triangle is used: the 5 above the diagonal is ignored, as is the 7 below.
x = zelv_splsolve(sparse([2 5; 1 1]), [2; 2])
x = zelv_spusolve(sparse([2 1; 7 1]), [3; 1])
% A missing diagonal acts as a zero pivot.
x = zelv_splsolve(sparse([0 0; 1 1]), [1; 1])
% The solve reaches row 3 before row 2; the result's rows still ascend, so element lookup
% finds every entry.
y = zelv_splsolve(speye(3), sparse([0; 2; 3]));
[y(2) y(3)]
[r, c, v] = find(y);
[r c v]
L = sparse([1 0 0 0; 0 1 0 0; 1 0 1 0; 0 1 0 1]);
y = zelv_splsolve(L, sparse([1; 1; 0; 1]));
full([y(1) y(2) y(3) y(4)])
% Residuals over a larger system, dense and sparse, lower and upper.
n = 40;
A = sparse(tril(mod(reshape(1:n*n, n, n) * 7, 5) - 2)) + speye(n) * 6;
A(abs(A) < 2) = 0;
A = A + speye(n) * 6;
b = mod((1:n)' * 3, 7) - 3;
disp(norm(A * zelv_splsolve(A, b) - b) < 1e-10);
disp(norm(A' * zelv_spusolve(A', b) - b) < 1e-10);
B = sparse(b .* (mod(1:n, 3) == 0)');
disp(norm(full(A * zelv_splsolve(A, B) - B)) < 1e-10);
% Result classes follow both operands.
class(zelv_splsolve(sparse(single([1 0; 1 1])), [1; 2]))
class(zelv_splsolve(sparse([1 0; 1 1]), single([1i; 2])))
isreal(zelv_splsolve(sparse([1 0; 1 1]), single([1i; 2])))
x = zelv_splsolve(sparse([1 0; 1 1]), complex([1; 2], 0));
[isreal(x) isa(x, 'double')]
issparse(zelv_spusolve(sparse(single(1)), sparse(2)))
% Empty systems.
size(zelv_splsolve(sparse(zeros(0)), zeros(0, 1)))
size(zelv_splsolve(sparse(zeros(0)), zeros(0, 3)))
size(zelv_splsolve(sparse(zeros(0)), sparse(zeros(0, 1))))
% Refusals, before anything is solved.
bad = {{speye(2), sparse([1; 1; 1])}, {speye(2), [1]}, {speye(2), int32([1; 1])}, {speye(2)}, ...
       {[1 0; 0 1], [1; 1]}, {sparse(true(2)), [1; 1]}, {speye(2), 'ab'}};
for k = 1:numel(bad)
  try
    zelv_splsolve(bad{k}{:});
  catch err
    disp(err)
  end
end
try
  zelv_spusolve(speye(2), sparse([1; 1; 1]));
catch err
  disp(err)
end
try
  zelv_spusolve(speye(3), ones(2, 1));
catch err
  disp(err)
end
try
  [a, b] = zelv_spusolve(speye(2), [1; 1]);
catch err
  disp(err)
end
