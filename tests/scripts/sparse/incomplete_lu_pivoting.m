% Incomplete LU with threshold pivoting: the complete LU with partial pivoting at droptol 0,
% row or column sums kept by the modified forms, the pivot rule's ties and bounds, zero pivots,
% option checks in order, result classes, the argument never changed.
A = sparse([0 1;1 0]);
[L, U, P] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 1); disp(full(L)), disp(full(U)), disp(full(P))
[L, U] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 1); disp(full(L))
[L, U, P] = zelv_ilu(A, 'ilutp', 0, 'row', 0, 1); disp(full(L)), disp(full(U)), disp(full(P))
[L, U] = zelv_ilu(sparse([0 1;1 1]), 'ilutp', 0.1, 'off', 1, 0); disp(full(L)), disp(full(U))
% Two candidates of equal magnitude: the smaller row wins; one equal to the bound does not.
[L, U, P] = zelv_ilu(sparse([1 0 0;2 1 0;-2 0 1]), 'ilutp', 0, 'off', 0, 1); disp(full(P))
[L, U, P] = zelv_ilu(sparse([2 0;2 1]), 'ilutp', 0, 'off', 0, 1); disp(full(P))
[L, U, P] = zelv_ilu(sparse([2 0;3 1]), 'ilutp', 0, 'off', 0, 0.5); disp(full(P))
[L, U, P] = zelv_ilu(sparse([2 0;3 1]), 'ilutp', 0, 'off', 0, NaN); disp(full(P))
% An entry equal to its tolerance stays, one just below it goes.
[L, U] = zelv_ilu(sparse([4 0;3 1]), 'ilutp', 0.6, 'off', 0, 0); disp(full(L))
[L, U] = zelv_ilu(sparse([4 0;3 1]), 'ilutp', 0.6 + eps, 'off', 0, 0); disp(full(L))
% A zero diagonal that the column's dropped amount makes nonzero becomes the pivot.
[L, U] = zelv_ilu(sparse([0 0;0.1 1]), 'ilutp', 2, 'col', 0, 0); disp(full(U))
[L, U] = zelv_ilu(sparse([0 0;-0.1 1]), 'ilutp', 2, 'col', 0, 0); disp(full(U))

% Grid convection-diffusion (unsymmetric), a scattered matrix without ties, single, complex (whose
% pivots are chosen by modulus, so lu's may differ).
g = 6; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
ii = [k; k(r<g); k(r>1); k(c<g); k(c>1)];
jj = [k; k(r<g)+1; k(r>1)-1; k(c<g)+g; k(c>1)-g];
vv = [0.5*ones(n,1); -1.3*ones(sum(r<g),1); -0.7*ones(sum(r>1),1); -1.1*ones(sum(c<g),1); -0.9*ones(sum(c>1),1)];
G = sparse(ii, jj, vv, n, n);
q = (1:120)';
R = sparse(mod(7*q, 20) + 1, mod(11*q + 3, 20) + 1, sin(q) + 2, 20, 20) + sparse(1:20, 1:20, 0.01*(1:20));
mats = {G, R, single(G), G + 0.3i*speye(n)};
for t = 1:numel(mats)
  A = mats{t}; Ab = A; Af = full(A); m = size(A, 1);
  tol = 1e-4 * max(1, norm(Af, 1));
  [L, U, P] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 1);
  [Lf, Uf] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 1);
  [Lc, Uc, Pc] = zelv_ilu(A, 'ilutp', 0, 'col', 0, 1);
  [Lr, Ur, Pr] = zelv_ilu(A, 'ilutp', 0, 'row', 0, 1);
  [Lrf, Urf] = zelv_ilu(A, 'ilutp', 0, 'row', 0, 1);
  [Ld, Ud] = zelv_ilu(A, 'ilutp', 0.1, 'col', 0, 1);
  [Le, Ue] = zelv_ilu(A, 'ilutp', 0.1, 'row', 0, 1);
  [Lx, Ux] = zelv_ilu(A, 'ilutp', 0.1, 'off', 0, 1);
  [L0, U0, P0] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 0);
  [~, ~, Pd] = lu(full(double(A)));
  tri = @(L, U) istril(L) && istriu(U) && all(full(diag(L)) == 1);
  ok = [norm(full(P*Af - L*U), 1) < tol, norm(full(Af - Lf*Uf), 1) < tol, tri(L, U), ...
        isequal(full(P), Pd) || ~isreal(A), isequal(Pc, P), norm(full(Pc*Af - Lc*Uc), 1) < tol, ...
        norm(full(Af*Pr - Lr*Ur), 1) < tol, tri(Lr, Ur), norm(full(Af - Lrf*Urf), 1) < tol, ...
        norm(sum(full(Ld*Ud), 1) - sum(Af, 1)) < tol, norm(sum(full(Le*Ue), 2) - sum(Af, 2)) < tol, ...
        nnz(Lx) + nnz(Ux) < nnz(Lf) + nnz(Uf), isequal(P0, speye(m)), isequal(A, Ab)];
  fprintf('%d: %s %s %s; P*A, A, triangles, partial pivoting, col, col P*A, row A*P, row triangles, row A, col sums, row sums, drops, no pivots, unchanged: %s\n', ...
          t, class(L), class(U), class(P), mat2str(double(ok)));
end
[L, U, P] = zelv_ilu(sparse(single(5)), 'ilutp', 0, 'off', 0, 1);
fprintf('%s %s %s %d: %g %g %g\n', class(L), class(U), class(P), double(issparse(P)), full(L), full(U), full(P))

% Long columns whose earlier positions lie far apart: a last row and column, full or every 4999th.
n = 20000;
for step = [1 4999]
  q = 1:step:n-1;
  A = 4*speye(n) + sparse(n, q, 1, n, n) + sparse(q, n, 1, n, n);
  [L, U, P] = zelv_ilu(A, 'ilutp', 0, 'off', 0, 1);
  fprintf('step %d: error %d, nnz(L) %d, nnz(U) %d\n', step, double(norm(P*A - L*U, 1) > 1e-12), nnz(L), nnz(U));
end

% Options are checked in order; the argument stays as it was.
A2 = sparse([4 1;2 3]);
bad = {{A2, 'ilutp', 0, 'Off', 0, 1}, {A2, 'ilutp', -1, 'ROW', 0, 1}, {A2, 'ilutp', -1, 'off', 0, 2}, ...
       {A2, 'ilutp', 0, 'off', 0, 2}, {A2, 'ilutp', 0, 'off', 0, -0.5}, {A2, 'ilutp', 0, 'off', 2, 1}, ...
       {A2, 'ilutp', 0, 'off', NaN, 1}, {sparse([0 1;1 0]), 'ilutp', 0, 'off', 0, 0}, ...
       {sparse([0 1;1 0]), 'ilutp', 0, 'off', 1, 0}, {sparse([1 1;1 1]), 'ilutp', 0, 'row', 0, 1}, ...
       {sparse(ones(2,3)), 'ilutp', 0, 'off', 0, 1}, {A2, 'ilutp', 0, 'off', [0 1], 1}};
for t = 1:numel(bad)
  A = bad{t}{1}; Ab = A;
  try
    [L, U, P] = zelv_ilu(bad{t}{:});
    disp('no error')
  catch err
    fprintf('%d: %s (unchanged %d)\n', t, err, double(isequal(A, Ab)));
  end
end
[L, U] = zelv_ilu(A2, 'ilutp', NaN, 'col', 0, 1); disp(full(L*U))
