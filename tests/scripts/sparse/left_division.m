% Left division with a sparse A: each system solved through Cholesky, LU or QR is compared with
% its residual and with the dense solve; results keep the type table; sizes and empty operands.
rel = @(x, y) norm(full(x) - full(y), 1) / max(1, norm(full(y), 1));
% name, A, B: square systems (Cholesky candidates, indefinite, unsymmetric, complex Hermitian and
% complex symmetric), tall and wide least-squares systems.
g = 5; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
ii = [k; k(r<g); k(r>1); k(c<g); k(c>1)]; jj = [k; k(r<g)+1; k(r>1)-1; k(c<g)+g; k(c>1)-g];
L2 = sparse(ii, jj, [4*ones(n,1); -ones(numel(ii)-n, 1)], n, n);
CD = sparse(ii, jj, [4*ones(n,1); -1.3*ones(sum(r<g),1); -0.7*ones(sum(r>1),1); -1.2*ones(sum(c<g),1); -0.8*ones(sum(c>1),1)], n, n);
Hc = L2 + 0.5i*(sparse(ii, jj, [zeros(n,1); ones(sum(r<g),1); -ones(sum(r>1),1); zeros(numel(ii)-n-sum(r<g)-sum(r>1),1)], n, n));
Sc = L2 + 0.5i*(sparse(ii, jj, [zeros(n,1); ones(numel(ii)-n, 1)], n, n));
T = [L2; speye(n)]; W = T';
B = mod((1:n)' * (1:3), 7) + 1; B2 = [B; B(1:n, :)];
cases = {
  'spd 2x2',               sparse([4 1; 1 3]),  [1; 2]
  'indefinite symmetric',  sparse([1 2; 2 1]),  [3; 3]
  'negative diagonal',     sparse([-4 1; 1 -3]), [1; 2]
  'grid Laplacian',        L2,                  B
  'convection-diffusion',  CD,                  B
  'Hermitian',             Hc,                  B
  'complex symmetric',     sparse([2 1i; 1i 2]), [1; 1]
  'complex symmetric grid', Sc,                 B
  'tall',                  T,                   B2
  'single',                single(L2),          B
};
for t = 1:size(cases, 1)
  [name, A, b] = cases{t, :};
  Ab = A; bb = b;
  x = A \ b; xd = full(A) \ b;
  if size(A, 1) == size(A, 2)
    fprintf('%-24s %d %d\n', name, double(rel(A*x, b) < 1e-5), double(rel(x, xd) < 1e-5));
  else
    fprintf('%-24s %d %d\n', name, double(norm(full(A'*(A*x - b))) < 1e-9), double(rel(x, xd) < 1e-9));
  end
  if ~isequal(A, Ab) || ~isequal(b, bb), disp('operand changed'), end
end
% The spd solve agrees with the dense one to rounding, and has a small residual.
A = sparse([4 1; 1 3]); x = A \ [1; 2]; disp([norm(A*x - [1; 2]) < 1e-12, norm(x - [4 1; 1 3] \ [1; 2]) < 1e-12])
% Wide systems: the basic solution solves the system with at most rank nonzero entries.
x = W \ B(1:n, 1); disp([norm(full(W*x - B(1:n, 1))) < 1e-9, nnz(x) <= n])
x = sparse([1 0; 0 1; 1 1]) \ [1; 1; 2]; disp(norm(x - [1; 1]) < 1e-12)
% A singular A: Inf or NaN, and nothing printed.
x = sparse([1 2; 2 4]) \ [1; 1]; disp(any(~isfinite(x)))
x = sparse([1 0; 0 0]) \ [1; 1]; disp(any(~isfinite(x)))
% Right division goes through the same solve: A / B = (B.' \ A.').'.
A = sparse([4 1; 1 3]); Bm = [1 2; 3 4; 5 6];
disp(rel(Bm / A, Bm / full(A)) < 1e-12), disp(issparse(Bm / A))
% Sparse right-hand sides give sparse results: no stored zero, rows ascending, nzmax = nnz.
X = sparse([4 1; 1 3]) \ sparse([1; 2]); disp([issparse(X), nnz(X) == nzmax(X), norm(full(X) - [4 1; 1 3] \ [1; 2]) < 1e-12])
X = sparse([2 0 0; 0 1 0; 0 0 5]) \ sparse([0 1; 3 0; 0 2]);
[ri, ci] = find(X); disp([nnz(X), nzmax(X)]), disp([ri ci]')
X = L2 \ sparse([1; zeros(n-1, 1)]); disp([issparse(X), nnz(X) == nzmax(X), all(nonzeros(X) ~= 0)])
X = sparse([1 2; 2 4]) \ sparse([1; 1]); disp([issparse(X), any(isnan(nonzeros(X)) | isinf(nonzeros(X)))])
% One-element shortcuts: b ./ A for a dense 1x1 b, the basic solution for a sparse one.
x = sparse([1 2 4]) \ 8; disp(x), disp(issparse(x))
x = sparse([1 2 4]) \ sparse(8); disp(size(x)), disp([issparse(x), full(sparse([1 2 4]) * x)])
x = sparse(2) \ sparse([4 6 8]); disp(full(x)), disp(issparse(x))
% Result types: complex when either operand is, single when either is, except that a dense
% complex single B with an A of double precision keeps double.
D = sparse([4 1; 1 3]); b = [1; 2];
types = {D, b; D, single(b); D, single(b + 1i); D, sparse(single(b + 1i)); single(D), b; D + 1i*speye(2), single(b); ...
         D + 1i*speye(2), sparse(single(b)); single(D), sparse(b + 1i)};
for t = 1:size(types, 1)
  x = types{t, 1} \ types{t, 2};
  fprintf('%s %d %d\n', class(x), double(isreal(x)), double(issparse(x)));
end
% Empty operands give the shapes of the dense division.
disp(size(sparse(zeros(0, 3)) \ zeros(0, 2))), disp(size(sparse(eye(3)) \ zeros(3, 0)))
x = sparse(zeros(0, 3)) \ sparse(zeros(0, 2)); disp([size(x), issparse(x), nnz(x)])
x = sparse(zeros(0, 3)) \ zeros(0, 2); disp(isequal(x, zeros(3, 2)))
% Size errors.
calls = {@() sparse(eye(3)) \ ones(2, 1), @() sparse([1 2 3]) \ ones(5, 1), @() sparse([1 2 3]) \ sparse(ones(5, 1)), ...
         @() sparse(eye(2)) \ int32([1; 2]), @() sparse(eye(2)) \ ones(2, 2, 2)};
for t = 1:numel(calls)
  try
    calls{t}();
    disp('no error')
  catch err
    disp(err)
  end
end
