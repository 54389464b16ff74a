% Sparse Cholesky through chol: natural order for one and two outputs, the fill-reducing
% ordering for three, the flag output on a matrix that is not positive definite.
n = 100;
S = sparse([1:n,2:n,ones(1,n-1)], [1:n,ones(1,n-1),2:n], [n*ones(1,n),ones(1,2*n-2)], n, n);
disp(full(chol(sparse([4 2;2 5]))))
disp(full(chol(sparse([4 2;2 5]), 'lower')))
fprintf('arrow, natural order: nnz %d\n', nnz(chol(S)));
[R, f, P] = chol(S);
fprintf('arrow, ordered: nnz %d, flag %d, residual below 1e-10: %d\n', nnz(R), f, double(norm(full(R'*R - P'*S*P), 1) < 1e-10));
% An earlier natural-order call leaves the next ordered one alone.
R1 = chol(S);
[R, f, P] = chol(S);
fprintf('after a one-output call: nnz %d\n', nnz(R));
[R1, f1] = chol(S);
[R, f, P] = chol(S);
fprintf('after a two-output call: nnz %d\n', nnz(R));
% Complex Hermitian and the lower triangle.
A = sparse([2 1i;-1i 2]);
R = chol(A);
fprintf('complex: residual below 1e-14: %d, %s\n', double(norm(full(R'*R - A), 1) < 1e-14), class(R));
m = 2000;
T = sparse([1:m, 2:m, 1:m-1], [1:m, 1:m-1, 2:m], [2*ones(1,m), -ones(1,2*m-2)], m, m);
L = chol(T, 'lower');
fprintf('tridiagonal lower: nnz %d, residual below 1e-10: %d, lower: %d\n', nnz(L), double(norm(full(L*L' - T), 1) < 1e-10), double(isequal(L, tril(L))));
% Only the used triangle counts.
B = sparse([4 0 0;2 5 0;0 1 6]);
fprintf('lower of a lower matrix equals upper of its transpose: %d\n', double(isequal(chol(B, 'lower'), chol(B', 'upper')')));
D = sparse(diag([4 9 16]));
disp(full(chol(D, 'lower')))
% Flag output: the failing column plus one and the factor of the columns before it.
[R, f] = chol(sparse([1 2;2 1]));
fprintf('flag %d, R %dx%d sparse %d, R = %g\n', f, size(R, 1), size(R, 2), double(issparse(R)), full(R));
[R, f] = chol(sparse([-1 0;0 1]));
fprintf('flag %d, R %dx%d\n', f, size(R, 1), size(R, 2));
C = sparse([4 2 0 0;2 5 1 0;0 1 -3 1;0 0 1 4]);
[R, f] = chol(C);
fprintf('flag %d, R %dx%d, residual below 1e-14: %d\n', f, size(R, 1), size(R, 2), double(norm(full(R'*R - C(1:2,1:2)), 1) < 1e-14));
[R, f, P] = chol(C);
k = f - 1;
Q = P(:, 1:k);
fprintf('ordered: flag %d, residual below 1e-14: %d\n', f, double(norm(full(R'*R - Q'*C*Q), 1) < 1e-14));
% Classes and empties.
[R, f, P] = chol(sparse(single([4 1;1 3])));
fprintf('%s %d %s %s %d\n', class(R), double(issparse(R)), class(f), class(P), double(issparse(P)));
[R, f, P] = chol(sparse(0, 0));
fprintf('empty: %dx%d flag %d P %dx%d sparse %d\n', size(R, 1), size(R, 2), f, size(P, 1), size(P, 2), double(issparse(P)));
[R, f, P] = chol(sparse(4));
fprintf('1x1: R %g flag %d P %g\n', full(R), f, full(P));
% The argument is never changed.
S2 = S;
[R, f, P] = chol(S2, 'lower');
fprintf('argument unchanged: %d\n', double(isequal(S2, S)));
% A 5-point grid: the relaxed supernodes pad with zeros, which the result does not store.
k = 20;
idx = reshape(1:k*k, k, k);
I = [idx(:); reshape(idx(1:k-1,:), [], 1); reshape(idx(:,1:k-1), [], 1)];
J = [idx(:); reshape(idx(2:k,:), [], 1); reshape(idx(:,2:k), [], 1)];
U = sparse(I, J, [4*ones(k*k,1); -ones(2*k*(k-1),1)], k*k, k*k);
G = U + triu(U, 1)';
[R, f, P] = chol(G);
fprintf('grid: flag %d, no stored zeros: %d, residual below 1e-12: %d\n', f, double(nnz(spones(R)) == nnz(R)), double(norm(full(R'*R - P'*G*P), 1) < 1e-12));
% A NaN pivot fails like a pivot that is not positive.
[R, f] = chol(sparse([NaN 0;0 1]));
fprintf('NaN pivot: flag %d, R %dx%d\n', f, size(R, 1), size(R, 2));
calls = {
  'chol(sparse([1 NaN;NaN 4]))'
  'chol(sparse([1 2;2 1]))'
  'chol(sparse(3,3))'
  'chol(sparse([1 0;0 -2]),''lower'')'
  'chol(sparse(2,3))'
  'chol(sparse(logical(eye(2))))'
  'chol(sparse(eye(2)),''Upper'')'
  '[a,b,c,d]=chol(sparse(1))'
};
for k = 1:numel(calls)
  try
    eval([calls{k} ';']);
    fprintf('%s: no error\n', calls{k});
  catch err
    fprintf('%s: ', calls{k}); disp(err)
  end
end
