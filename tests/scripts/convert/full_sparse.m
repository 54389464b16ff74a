% full of a sparse matrix gives the dense matrix of the same class.
S = sparse([1 0; 0 2]);
F = full(S)
dense = issparse(F)
c = class(F)
