% Incomplete Cholesky factors: exact on the kept pattern, row sums kept by the modified form,
% argument checks in order, and the argument never changed.
A3 = sparse([4 1 1;1 4 0;1 0 4]);
L = zelv_ichol(A3, 'nofill', 0, 'off', 'lower');
isequal(full(L), [2 0 0;0.5 sqrt(3.75) 0;0.5 0 sqrt(3.75)])
isequal(full(zelv_ichol(A3, 'nofill', 0, 'off', 'upper')), full(L)')
M = zelv_ichol(A3, 'nofill', 0, 'on', 'lower');
err_diag = max(abs(full(diag(M))' - [2 sqrt(3.5) sqrt(3.5)]))
row_sums = full(sum(M*M', 2))'
I = zelv_ichol(A3, 'ict', 0, 'off', 'lower');
fill = full(I(3,2)) + 0.25/sqrt(3.75)
err_ict = norm(full(I*I' - A3))
full(zelv_ichol(A3, 'ict', 1, 'off', 'lower'))
row_sums_ict = full(sum(zelv_ichol(A3, 'ict', 1, 'on', 'lower')^2, 2))'
% 2-D Laplacian of a 6 x 6 grid, and a shifted scattered symmetric pattern: with no fill
% L*L' matches A on the pattern of tril(A); ict with droptol 0 reproduces A.
g = 6; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
ii = [k; k(r(:)<g); k(r(:)>1); k(c(:)<g); k(c(:)>1)];
jj = [k; k(r(:)<g)+1; k(r(:)>1)-1; k(c(:)<g)+g; k(c(:)>1)-g];
vv = [4*ones(n,1); -ones(numel(ii)-n,1)];
q = 1:30;
B = sparse(mod(7*q, 20) + 1, mod(11*q + 3, 20) + 1, mod(q, 5)/5 + 0.1, 20, 20);
Lap = sparse(ii, jj, vv, n, n); O = sparse(ii(n+1:end), jj(n+1:end), 1, n, n);
mats = {Lap, B + B' + 8*speye(20), single(Lap), Lap + 0.05i*(tril(O) - triu(O))};
for t = 1:numel(mats)
  A = mats{t}; Ab = A;
  P = tril(A) ~= 0;
  L = zelv_ichol(A, 'nofill', 0, 'off', 'lower');
  R = zelv_ichol(A, 'nofill', 0, 'off', 'upper');
  Lf = full(L); Rf = full(R); Cf = full(zelv_ichol(A, 'ict', 0, 'off', 'lower')); Mf = full(zelv_ichol(A, 'nofill', 0, 'on', 'lower'));
  E = Lf*Lf' - full(A);
  ok = [isequal(L ~= 0, P), max(abs(E(find(P)))) < 1e-5, norm(Rf'*Rf - Lf*Lf') < 1e-4, ...
        norm(Cf*Cf' - full(A)) < 1e-4, norm(sum(Mf*Mf', 2) - full(sum(A, 2))) < 1e-4, isequal(A, Ab)];
  fprintf('%d: %s; pattern, on pattern, upper, ict, row sums, unchanged: %s\n', t, class(L), mat2str(double(ok)));
end
S = zelv_ichol(single(sparse(9)), "ict", 0, "off", "lower")
zelv_ichol(sparse(9), 'nofill', 0, 'off', 'lower')
Z = zelv_ichol(sparse(5,5), 'x', 0, 'off', 'lower'); disp(size(Z)), disp(nnz(Z))
size(zelv_ichol(A3, 'nofill', [], 'off', 'lower'))
C = zelv_ichol(sparse([2 1i;-1i 2]), 'nofill', 0, 'off', 'lower');
diag_err = max(abs(full(diag(C)) - [sqrt(2); sqrt(1.5)]))
herm_err = norm(full(C*C' - sparse([2 1i;-1i 2])))
bad = {{A3, 'NoFill', 0, 'off', 'lower'}, {A3, 'nofill', 0, 'off'}, {full(A3), 'nofill', 0, 'off', 'lower'}, ...
       {A3, 'nofill', 0, 'off', 'Lower'}, {A3, 'ict', 0, 'off', 'Lower'}, {A3, 'nofill', [0 0], 'off', 'lower'}, ...
       {sparse(ones(2,3)), 'nofill', 0, 'off', 'lower'}, {sparse(ones(3,2)), 'ict', 0, 'off', 'upper'}, ...
       {A3, 'nofill', single(0), 'off', 'lower'}, {sparse([1 1;1 1]), 'ict', 0, 'off', 'lower'}, ...
       {sparse([0 1;1 4]), 'ict', 0, 'off', 'lower'}, {sparse([4 1;1 0]), 'nofill', 0, 'off', 'lower'}};
for t = 1:numel(bad)
  A = bad{t}{1}; Ab = A;
  try
    zelv_ichol(bad{t}{:});
    disp('no error')
  catch err
    fprintf('%d: %s (unchanged %d)\n', t, err, double(isequal(A, Ab)));
  end
end
try
  [a, b] = zelv_ichol(A3, 'nofill', 0, 'off', 'lower');
catch err
  disp(err)
end
