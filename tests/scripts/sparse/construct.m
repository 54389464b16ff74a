% Building sparse matrices and counting their stored entries.
S = sparse([1 0 2; 0 3 0])
E = sparse(2, 3)
T = sparse([1 2 3 7 10], [1 2 3 3 10], [1 1 1 3 3]);
size(T)
nnz(T)
D = sparse([1 1 3], [1 1 2], [2 3 4])
L = sparse(logical([1 0; 0 1]))
n = nnz([0 -0 NaN Inf -Inf 5])
v = nonzeros(sparse([0 -1; 2 0]))
[c, r] = getNNZcounts(S)
rows = getNNZcounts(S, 1)
P = spones(sparse([0 2; -3 0]))
nnz(spalloc(3, 4, 10))
[lo, hi] = constrImpliedBoundaries(sparse([1 -2; 0 3]), [0; -1], [4; 2])
try
  sparse(1, 1, [1 2 3]);
catch
  disp('lengths refused')
end
x = sparse(1, 1, 1, 1)
