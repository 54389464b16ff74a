% Incomplete LU factors: exact on A's pattern with no fill, complete with droptol 0, row or
% column sums kept by the modified forms, argument checks in order, the argument never changed.
A2 = sparse([4 1;2 3]);
[L, U] = zelv_ilu(A2, 'crout', 0, 'off', 0, 1); full(L), full(U)
[L, U] = zelv_ilu(A2, 'nofill', 0, 'off', 0, 1);
isequal(full(L), [1 0;0.5 1]), isequal(full(U), [4 1;0 2.5])
L1 = zelv_ilu(A2, "nofill", 0, "off", 0, 1); isequal(L1, L)
[L, U, P] = zelv_ilu(A2, 'nofill', 0, 'off', 0, 1); disp(size(P)), disp(class(P))
% Convection-diffusion on a 6 x 6 grid (unsymmetric), a scattered pattern with a heavy diagonal,
% and the grid matrix in single and complex forms.
g = 6; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
ii = [k; k(r<g); k(r>1); k(c<g); k(c>1)];
jj = [k; k(r<g)+1; k(r>1)-1; k(c<g)+g; k(c>1)-g];
vv = [5*ones(n,1); -1.3*ones(sum(r<g),1); -0.7*ones(sum(r>1),1); -1.1*ones(sum(c<g),1); -0.9*ones(sum(c>1),1)];
G = sparse(ii, jj, vv, n, n);
q = 1:40;
B = sparse(mod(7*q, 20) + 1, mod(11*q + 3, 20) + 1, mod(q, 5)/5 + 0.1, 20, 20) + 6*speye(20);
mats = {G, B, single(G), G + 0.3i*speye(n)};
for t = 1:numel(mats)
  A = mats{t}; Ab = A; Af = full(A); on = find(A); m = size(A, 1);
  [L, U] = zelv_ilu(A, 'nofill', 0, 'off', 0, 1); E = full(L)*full(U) - Af;
  [Lr, Ur] = zelv_ilu(A, 'nofill', 0, 'row', 0, 1); Er = full(Lr)*full(Ur);
  [Lc, Uc] = zelv_ilu(A, 'nofill', 0, 'col', 0, 1); Ec = full(Lc)*full(Uc);
  [Lk, Uk] = zelv_ilu(A, 'crout', 0, 'off', 0, 1); Ek = full(Lk)*full(Uk) - Af;
  [Ld, Ud] = zelv_ilu(A, 'crout', 2, 'row', 0, 1);
  [Lt, Ut] = zelv_ilu(A, 'crout', 1e-2, 'col', 0, 1); Et = full(Lt)*full(Ut);
  ok = [isequal((L + U) ~= 0, A ~= 0 | speye(m) ~= 0), max(abs(E(on))) < 1e-4, ...
        norm(sum(Er, 2) - sum(Af, 2)) < 1e-4, norm(sum(Ec, 1) - sum(Af, 1)) < 1e-4, ...
        norm(Ek) < 1e-4, isequal(full(Ld), eye(m)), norm(full(diag(Ud)) - sum(Af, 2)) < 1e-4, ...
        norm(sum(Et, 1) - sum(Af, 1)) < 1e-4, nnz(Lt) + nnz(Ut) < nnz(Lk) + nnz(Uk), isequal(A, Ab)];
  fprintf('%d: %s; pattern, exact, row, col, crout, identity, row sums, col sums, drops, unchanged: %s\n', ...
          t, class(L), mat2str(double(ok)));
end
bad = {{A2, 'Crout', 0, 'off', 0, 1}, {A2, 'nofill', 0, 'off', 0}, {sparse(2,2), 'nofill', 0, 'off', 0, 1}, ...
       {sparse(ones(2,3)), 'nofill', 0, 'off', 0, 1}, {full(A2), 'nofill', 0, 'off', 0, 1}, ...
       {A2, 'crout', single(0), 'off', 0, 1}, {A2, 'crout', 0, 'off', true, 1}, {A2, 'crout', 0, 'off', 0, 'a'}, ...
       {A2, 'crout', [0 1], 'off', 0, 1}, {A2, 'crout', 0, 'off', 0, []}, {sparse([0 1;1 0]), 'crout', 0, 'off', 0, 1}, ...
       {sparse([1 1;1 0]), 'nofill', 0, 'off', 0, 1}, {sparse([1 -1;-1 1]), 'crout', 2, 'row', 0, 1}};
for t = 1:numel(bad)
  A = bad{t}{1}; Ab = A;
  try
    [L, U] = zelv_ilu(bad{t}{:});
    disp('no error')
  catch err
    fprintf('%d: %s (unchanged %d)\n', t, err, double(isequal(A, Ab)));
  end
end
try
  [a, b, c, d] = zelv_ilu(A2, 'nofill', 0, 'off', 0, 1);
catch err
  disp(err)
end
