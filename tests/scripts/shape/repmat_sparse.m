% repmat of a sparse matrix stays sparse; a third dim is refused.
S = sparse([1 0; 0 2]);
R = repmat(S, 2, 1);
stays_sparse = issparse(R)
F = full(R)
T = repmat(S, 1, 1, 2)
