% lu: dense factors through every output form, sparse left-looking factors with one and two
% outputs, zero pivots of singular matrices, shapes and empty operands, and the refused calls.
% The given small results.
A = [1 2;3 4];
[L, U, P] = lu(A);
fprintf('L %s U %s P %s\n', mat2str(L, 15), mat2str(U, 15), mat2str(P));
[L, U, p] = lu(A, 'vector'); fprintf('vector p %s %s\n', mat2str(p), class(p));
[L, U] = lu(A); fprintf('[L,U] L %s\n', mat2str(L, 15));
fprintf('packed %s\n', mat2str(lu(A), 15));
fprintf('A unchanged %d\n', double(isequal(A, [1 2;3 4])));
[L, U, P] = lu(zeros(3));
fprintf('zeros(3): L eye %d U zero %d P eye %d\n', double(isequal(L, eye(3))), double(isequal(U, zeros(3))), double(isequal(P, eye(3))));
% Shapes and classes: rows {argument, number of outputs, sizes and classes of the outputs}.
shapes = {
  rand(2, 3), 3
  rand(3, 2), 3
  zeros(0, 3), 1
  zeros(3, 0), 1
  zeros(3, 0), 3
  single(rand(3)), 3
  rand(3) + 1i * rand(3), 3
  single(rand(2, 3) + 1i), 2
};
for k = 1:size(shapes, 1)
  o = cell(1, shapes{k, 2});
  [o{:}] = lu(shapes{k, 1});
  line = '';
  for j = 1:numel(o)
    line = sprintf('%s %dx%d %s', line, size(o{j}, 1), size(o{j}, 2), class(o{j}));
    if ~isreal(o{j}), line = [line ' complex']; end
  end
  fprintf('shape %d:%s\n', k, line);
end
[L, U, P] = lu(zeros(3, 0)); [~, ~, p] = lu(zeros(3, 0), 'vector');
fprintf('3x0: P eye %d p %s\n', double(isequal(P, eye(3))), mat2str(p));
% Dense residuals on random, singular, rectangular, complex and single matrices: one line each,
% [L,U] A = L*U, [L,U,P] P*A = L*U with unit lower L and upper U, 'vector' A(p,:) = L*U,
% packed factor equal to the parts of L and U.
rng(7);
R = rand(40);
dense = {R, R(:, 1:30), R(1:30, :), [R(:, 1:20) R(:, 1:20)], rand(25) + 1i * rand(25), single(rand(20)), ...
         single(rand(12, 9) - 1i * rand(12, 9)), ones(6), magic(4)};
for k = 1:numel(dense)
  A = dense{k};
  tol = 1e-13 * max(size(A)); if isa(A, 'single'), tol = 1e-5 * max(size(A)); end
  nA = max(norm(double(A), 1), 1);
  [L2, U2] = lu(A);
  [L, U, P] = lu(A);
  [~, ~, p] = lu(A, 'vector');
  X = lu(A);
  r = [norm(double(A - L2 * U2), 1), norm(double(P * A - L * U), 1), norm(double(A(p, :) - L * U), 1)] / nA;
  m = min(size(A)); I = eye(size(A, 1));
  shape = isequal(L, tril(L)) && all(diag(L) == 1) && isequal(U, triu(U)) && isequal(P, I(p, :)) ...
          && isequal(triu(X(1:m, :)), U) && isequal(tril(X(:, 1:m), -1), L - eye(size(L))) && isequal(class(P), 'double');
  ok = double(r <= tol);
  fprintf('dense %d: residuals %d %d %d shapes %d\n', k, ok(1), ok(2), ok(3), double(shape));
end
% Sparse: the given cases. Each factor's rows ascend in every column (the display shows the
% stored order).
S = sparse([1 2;3 4]);
[L, U] = lu(S)
fprintf('full L %s full U %s\n', mat2str(full(L), 15), mat2str(full(U), 15));
fprintf('one output equals L %d\n', double(isequal(lu(S), L)));
X = lu(sparse([0 1;1 0]))
[L, U] = lu(sparse([0 1;1 0])); fprintf('U speye %d\n', double(isequal(U, speye(2))));
E = lu(sparse(0, 0));
fprintf('speye %d empty %d %dx%d\n', double(isequal(lu(speye(3)), speye(3))), double(issparse(E)), size(E, 1), size(E, 2));
% Singular matrices factor with a zero pivot: U(k,k) is not stored and L*U = A.
[L, U] = lu(sparse([1 1;1 1]));
fprintf('[1 1;1 1]: L*U %s U(2,2) stored %d\n', mat2str(full(L * U)), double(nnz(U(2, 2))));
Z = sparse([2 0 1 0;1 0 3 0;0 0 1 4;5 0 0 1]);
[L, U] = lu(Z);
fprintf('zero column: residual %g nnz(U) %d\n', norm(full(Z - L * U), 1), nnz(U));
% Sparse residuals: random patterns (real, complex, single), a grid Laplacian, singular matrices.
rng(3);
n = 60; M = rand(n) .* (rand(n) < 0.08) + diag(rand(n, 1) < 0.5);
K1 = 2 * eye(8) - diag(ones(7, 1), 1) - diag(ones(7, 1), -1);
G = sparse(kron(eye(8), K1) + kron(K1, eye(8)));
sparse_cases = {sparse(M), sparse(M + 1i * (rand(n) < 0.05)), sparse(single(M)), G, ...
                sparse(ones(5)), sparse([M(:, 1:30) M(:, 1:30)]), sparse(single(1i * M))};
for k = 1:numel(sparse_cases)
  S = sparse_cases{k};
  tol = 1e-13 * size(S, 1); if isa(S, 'single'), tol = 1e-4 * size(S, 1); end
  [L, U] = lu(S);
  [Lv, Uv] = lu(S, 'vector');
  r = norm(full(double(S - L * U)), 1) / max(norm(full(double(S)), 1), 1);
  same = isequal(Lv, L) && isequal(Uv, U) && isequal(lu(S, 'vector'), L);
  fprintf('sparse %d: residual %d sparse %d %s upper %d same vector %d\n', k, double(r <= tol), ...
          double(issparse(L) && issparse(U)), class(L), double(isequal(U, triu(U))), double(same));
end
S = sparse([4 1;2 3]); T = S; [L, U] = lu(S); fprintf('sparse argument unchanged %d\n', double(isequal(S, T)));
% Refused calls, in the order the checks run.
calls = {
  'lu()'
  'lu(1,''vector'',3)'
  '[a,b,c,d,e]=lu(1)'
  '[L,U,P,Q]=lu([1 2;3 4])'
  '[L,U,P,Q]=lu([1 2;3 4],''vector'')'
  'lu(eye(2),''Vector'')'
  'lu(eye(2),''vec'')'
  'lu(eye(2),1)'
  'lu(eye(2),'''')'
  'lu(eye(2),[''vector'';''matrix''])'
  'lu(ones(2,2,2))'
  'lu(int32(1))'
  'lu(true)'
  'lu(''a'')'
  'lu(sparse(true))'
  'lu(int8(1),''bad'')'
  'lu(sparse(2,3))'
};
for k = 1:numel(calls)
  try
    eval([calls{k} ';']);
    fprintf('%s: no error\n', calls{k});
  catch err
    fprintf('%s: ', calls{k}); disp(err)
  end
end
x = lu(eye(2), "vector"); fprintf('string form accepted %d\n', double(isequal(x, eye(2))));
% NaN entries factor like any others (no LAPACK argument error).
[L, U, P] = lu([NaN 1;2 3]); fprintf('NaN dense: NaN in U %d\n', double(any(isnan(U(:)))));
