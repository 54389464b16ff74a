% ldl: dense block factors (2x2 pivots), sparse factors on the positive-diagonal and the
% indefinite paths, the options, the refused calls, and zelv_ldlt.
% Residuals of every output form: one line per matrix and triangle.
Ad = {[4 1 2;1 -3 0;2 0 5], [0 1;1 0], [1 2 3;2 -4 5;3 5 0], [2 1+1i 0;1-1i -3 2i;0 -2i 1], single([1 2;2 1])};
As = {sparse([4 1 0;1 4 1;0 1 4]), sparse([1 2;2 1]), sparse([2 1i;-1i 2]), ...
      sparse([4 1 1 1;1 4 0 0;1 0 4 0;1 0 0 4]), sparse([1 2 0;2 -1 3;0 3 2]), ...
      sparse([3 1-2i 0;1+2i -2 1;0 1 4]), sparse(single([4 1;1 -2]))};
cases = [Ad As];
for k = 1:numel(cases)
  A = cases{k};
  tol = 1e-12; if isa(A, 'single'), tol = 1e-5; end
  for t = 1:2
    tri = {'lower', 'upper'}; tri = tri(t);
    [L, D] = ldl(A, tri{1});
    if strcmp(tri{1}, 'lower'), r2 = norm(full(A - L*D*L')); else, r2 = norm(full(A - L'*D*L)); end
    [L, D, P] = ldl(A, tri{1});
    if strcmp(tri{1}, 'lower')
      r3 = norm(full(P'*A*P - L*D*L')); unit = isequal(full(L), tril(full(L))) && all(diag(L) == 1);
    else
      r3 = norm(full(P'*A*P - L'*D*L)); unit = isequal(full(L), triu(full(L))) && all(diag(L) == 1);
    end
    [~, ~, p] = ldl(A, tri{1}, 'vector');
    I = eye(size(A));
    fprintf('%d %s %s: [L,D] %d [L,D,P] %d unit %d vector %d\n', k, class(L), tri{1}, ...
            double(r2 <= tol * norm(full(A))), double(r3 <= tol * norm(full(A))), double(unit), double(isequal(full(P), I(:, p))));
  end
end
% Larger SPD, indefinite and Hermitian matrices (dense, and sparse with a dominant diagonal of
% mixed signs, which the sparse path factors without pivoting): the number of failed residuals.
n = 30; I = repmat((1:n).', 1, n); J = I.';
B = sin(I .* J * 0.37) + cos(I + 2 * J);
K = cos(I .* J.^2 * 0.11); K = K - K.';
signs = (-1) .^ (1:n);
mask = abs(sin(I .* J * 1.3) + sin(J .* I * 1.3)) > 1.2;
Sym = (B + B.') .* mask;
dominant = diag(signs .* (sum(abs(Sym + 1i * K .* mask), 1) + 1));
tests = {B * B.' + n * eye(n), B + B.', (B + B.') + 1i * K, ...
         sparse(Sym + diag(sum(abs(Sym), 1) + 1)), sparse(Sym + dominant), sparse(Sym + 1i * K .* mask + dominant)};
names = {'dense spd', 'dense indefinite', 'dense hermitian', 'sparse spd', 'sparse indefinite', 'sparse hermitian'};
for k = 1:numel(tests)
  A = tests{k}; bad = 0;
  for t = 1:2
    tri = {'lower', 'upper'}; tri = tri{t};
    [L, D] = ldl(A, tri);
    [L3, D3, P] = ldl(A, tri);
    if t == 1
      r = [norm(full(A - L*D*L')), norm(full(P'*A*P - L3*D3*L3'))];
    else
      r = [norm(full(A - L'*D*L)), norm(full(P'*A*P - L3'*D3*L3))];
    end
    bad = bad + sum(r > 1e-12 * norm(full(A)));
  end
  fprintf('%s: %d residuals failed\n', names{k}, bad);
end
% The dense 2x2 pivot block shows in D below and above the diagonal.
[L, D, P] = ldl([0 1;1 0]);
fprintf('block D(2,1) %g D(1,2) %g L(2,1) %g\n', D(2,1), D(1,2), L(2,1));
[L, D, P] = ldl(zeros(3));
fprintf('zero matrix: D zero %d, L eye %d, P eye %d\n', double(~any(D(:))), double(isequal(L, eye(3))), double(isequal(P, eye(3))));
% Only the used triangle is read.
[L1, D1] = ldl([4 NaN;1 3]); [L2, D2] = ldl([4 7;1 3], 'lower');
fprintf('other triangle ignored: %d\n', double(isequal(L1, L2) && isequal(D1, D2) && ~any(isnan(L1(:)))));
% Sparse factors: the given cases.
S = sparse([4 1 0;1 4 1;0 1 4]);
[L, D, P] = ldl(S);
fprintf('tridiagonal: residual %d nnz(D) %d unit lower %d\n', double(norm(full(P'*S*P - L*D*L')) < 1e-12), nnz(D), ...
        double(isequal(L, tril(L)) && all(diag(L) == 1)));
[L, D] = ldl(sparse(4));
fprintf('1x1: L %g D %g %s\n', full(L), full(D), class(L));
[L, D, P] = ldl([], 'vector');
fprintf('empty vector form: %s %dx%d\n', class(P), size(P, 1), size(P, 2));
[L, D, P] = ldl(sparse(0, 0));
fprintf('empty sparse: P sparse %d %dx%d\n', double(issparse(P)), size(P, 1), size(P, 2));
% An indefinite matrix with a positive diagonal: negative D whatever layout the analysis picks.
[L, D, P] = ldl(sparse([1 2;2 1]));
fprintf('indefinite, positive diagonal: residual %d negative D %d\n', ...
        double(norm(full(P'*sparse([1 2;2 1])*P - L*D*L')) < 1e-12), double(any(full(diag(D)) < 0)));
% The same on a dense block, which the analysis lays out supernodally.
S = sparse(2.5*eye(150) - ones(150));
[L, D, P] = ldl(S);
r3 = norm(full(P'*S*P - L*D*L')) < 1e-10 * norm(full(S));
[L, D] = ldl(S);
fprintf('indefinite block: residuals %d %d negative D %d\n', double(r3), ...
        double(norm(full(S - L*D*L')) < 1e-10 * norm(full(S))), double(any(full(diag(D)) < 0)));
% Hermitian input is factored with the conjugate transpose.
S = sparse([2 1i;-1i 2]);
[L, D] = ldl(S);
fprintf('Hermitian: residual %d\n', double(norm(full(L*D*L' - S)) < 1e-12));
% Without P the factor is of S itself, also when its tree is not in postorder.
S = sparse([4 0 1;0 4 0;1 0 4]);
[L, D] = ldl(S);
fprintf('two outputs reproduce S: %d\n', double(norm(full(L*D*L' - S)) < 1e-12));
% Each call has its own ordering settings: after a one-output call the three-output one still
% orders (the arrow's dense row goes last).
S = sparse([4 1 1 1;1 4 0 0;1 0 4 0;1 0 0 4]);
L = ldl(S);
[L, D, p] = ldl(S, 'vector');
fprintf('ordering after a one-output call: p %s nnz(L) %d\n', mat2str(p), nnz(L));
% Options: either order, prefixes, the later one wins.
A = [4 1 2;1 -3 0;2 0 5];
[L1, D1, P1] = ldl(A, 'upper', 'vector'); [L2, D2, P2] = ldl(A, 'v', 'u'); [L3, D3, P3] = ldl(A, 'vector', 'UP');
[L4, D4] = ldl(A, 'lower', 'upper'); [L5, D5] = ldl(A, 'Up'); [L6, D6] = ldl(A, 'vector');
fprintf('options: %d %d %d %d\n', double(isequal(L1, L2) && isequal(D1, D2) && isequal(P1, P2)), ...
        double(isequal(L1, L3) && isequal(P1, P3)), double(isequal(L4, L5) && isequal(D4, D5)), ...
        double(isequal(L6, ldl(A))));
calls = {
  'ldl(eye(2),''x'')'
  'ldl(eye(2),'''')'
  'ldl(eye(2),3)'
  'ldl(eye(2),[''lo'';''up''])'
  'ldl(int32(1))'
  'ldl(true)'
  'ldl(''ab'')'
  'ldl(sparse(true))'
  'ldl(ones(2,3),''x'')'
  'ldl(ones(2,2,2))'
  'ldl(zeros(0,0),''x'')'
  '[a,b,c,d]=ldl(1)'
  'ldl()'
  'ldl(1,''lower'',''vector'',1)'
  'ldl([1i 0;0 1])'
  'ldl(sparse([1i 0;0 1]))'
  'ldl(sparse([0 1;1 0]))'
  '[L,D,P]=ldl(sparse([0 1;1 0]))'
  'ldl(sparse([1 1;1 1]))'
  'zelv_ldlt()'
  'zelv_ldlt(eye(2))'
  'zelv_ldlt(sparse(single(eye(2))))'
  'zelv_ldlt(sparse(eye(2)),1)'
  '[a,b]=zelv_ldlt(sparse(eye(2)))'
  'zelv_ldlt(sparse([0 1;1 0]))'
};
for k = 1:numel(calls)
  try
    eval([calls{k} ';']);
    fprintf('%s: no error\n', calls{k});
  catch err
    fprintf('%s: ', calls{k}); disp(err)
  end
end
% zelv_ldlt: L below, D on, D*L' above the diagonal.
disp(full(zelv_ldlt(sparse([4 2 0;2 5 1;0 1 3]))))
disp(full(zelv_ldlt(sparse([4 2;2 3]))))
F = zelv_ldlt(sparse([4 1 1 1;1 4 0 0;1 0 4 0;1 0 0 4]));
fprintf('arrow: %d\n', double(norm(full(F) - [4 1 1 1;1/4 15/4 -1/4 -1/4;1/4 -1/15 56/15 -4/15;1/4 -1/15 -1/14 26/7]) < 1e-14));
S = sparse(2, 3); fprintf('rectangular unchanged: %d\n', double(isequal(zelv_ldlt(S), S)));
S = sparse(diag([2 -3 5])); fprintf('diagonal unchanged: %d\n', double(isequal(zelv_ldlt(S), S)));
% A cancelled entry leaves the pattern.
F = zelv_ldlt(sparse([1 1 1;1 2 1;1 1 3]));
fprintf('cancelled: nnz %d F %s\n', nnz(F), mat2str(full(F)));
