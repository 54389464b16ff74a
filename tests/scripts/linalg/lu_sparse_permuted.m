% lu of sparse matrices with three and four outputs: P*S*Q = L*U with a fill-reducing column
% order, P*S = L*U with the columns kept, permutation forms, shapes, types and zero pivots.
n = 100;
S = sparse([1:n, 2:n, ones(1, n-1)], [1:n, ones(1, n-1), 2:n], [n*ones(1, n), ones(1, n-1), 2*ones(1, n-1)], n, n);
T = S;
[L, U, P, Q] = lu(S);
fprintf('arrow: residual %d fill %d (%d) lower %d upper %d sparse %d%d%d%d\n', ...
        double(norm(full(P*S*Q - L*U), 1) < 1e-10), double(nnz(L) + nnz(U) <= 400), nnz(L) + nnz(U), ...
        double(isequal(L, tril(L)) && all(diag(L) == 1)), double(isequal(U, triu(U))), ...
        double(issparse(L)), double(issparse(U)), double(issparse(P)), double(issparse(Q)));
[L, U, p, q] = lu(S, 'vector');
fprintf('arrow vector: residual %d p %s q %s\n', double(norm(full(S(p, q) - L*U), 1) < 1e-10), ...
        mat2str(size(p)), mat2str(size(q)));
[L, U, P] = lu(S);
fprintf('arrow three: residual %d\n', double(norm(full(P*S - L*U), 1) < 1e-10));
[L, U, p] = lu(S, 'vector');
fprintf('arrow three vector: residual %d\n', double(norm(full(S(p, :) - L*U), 1) < 1e-10));
fprintf('argument unchanged %d\n', double(isequal(S, T)));
rng(11);
R = sparse(rand(200) .* (rand(200) < 0.02)) + speye(200);
[L, U, P] = lu(R);
fprintf('random three: residual %d\n', double(norm(full(P*R - L*U), 1) < 1e-10 * norm(full(R), 1)));
[L, U, P, Q] = lu(R);
fprintf('random four: residual %d\n', double(norm(full(P*R*Q - L*U), 1) < 1e-10 * norm(full(R), 1)));
% Rows of P*S are rows (2,3,1) of S: the ones of P are at (1,2), (2,3) and (3,1).
S3 = sparse([0 0 1;5 0 0;0 4 0]);
[L, U, P, Q] = lu(S3);
[L2, U2, p, q] = lu(S3, 'vector');
I3 = eye(3);
fprintf('permutation: p %s P matches %d Q matches %d\n', mat2str(p), double(isequal(full(P), I3(p, :))), ...
        double(isequal(full(Q), I3(:, q))));
[i, j] = find(P);
fprintf('ones at %s\n', mat2str([i j]));
[L, U, P, Q] = lu(sparse(4), 'vector');
fprintf('scalar: L %g U %g P %g Q %g\n', full(L), full(U), P, Q);
% Types and shapes.
C = sparse([2+1i 0 1;0 3 1i;1 0 4]);
[L, U, P, Q] = lu(C);
fprintf('complex: L %s %d U %s %d P %s %d Q %s %d residual %d\n', class(L), double(~isreal(L)), class(U), ...
        double(~isreal(U)), class(P), double(isreal(P)), class(Q), double(isreal(Q)), ...
        double(norm(full(P*C*Q - L*U), 1) < 1e-12));
W = sparse([1 0 2 0 3;0 4 0 5 0;6 0 0 0 7]);
shapes = {W, W.'};
for k = 1:2
  A = shapes{k};
  [L, U, P, Q] = lu(A);
  [L3, U3, P3] = lu(A);
  fprintf('%dx%d: L %s U %s residual %d three L %s U %s residual %d\n', size(A, 1), size(A, 2), mat2str(size(L)), ...
          mat2str(size(U)), double(norm(full(P*A*Q - L*U), 1) < 1e-12), mat2str(size(L3)), mat2str(size(U3)), ...
          double(norm(full(P3*A - L3*U3), 1) < 1e-12));
end
% A singular matrix gives complete factors with a zero on U's diagonal.
[L, U, P, Q] = lu(sparse([1 1;1 1]));
fprintf('singular: U(2,2) %g residual %d L %s\n', full(U(2, 2)), double(norm(full(P*sparse([1 1;1 1])*Q - L*U), 1) == 0), ...
        mat2str(full(L)));
[L, U, P, Q] = lu(sparse(3, 3));
fprintf('zero: L %s U nnz %d P %s\n', mat2str(full(L)), nnz(U), mat2str(full(P)));
[L, U, P, Q] = lu(sparse(0, 3));
fprintf('0x3: %s %s %s %s\n', mat2str(size(L)), mat2str(size(U)), mat2str(size(P)), mat2str(size(Q)));
% Every column of every factor has ascending row indices.
[L, U, P, Q] = lu(R);
[i1, j1] = find(L); [i2, j2] = find(U);
fprintf('sorted %d\n', double(issorted(j1 * 1000 + i1) && issorted(j2 * 1000 + i2)));
