% qr of sparse matrices: R alone and Q, R in the given column order, Q, R, P with the
% fill-reducing order; factor shapes, classes and the permutation's forms; economy refused.
rel = @(x, y) norm(full(x) - full(y), 1) / max(1, norm(full(y), 1));
g = 4; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
ii = [k; k(r<g); k(r>1); k(c<g); k(c>1)]; jj = [k; k(r<g)+1; k(r>1)-1; k(c<g)+g; k(c>1)-g];
L2 = sparse(ii, jj, [4*ones(n,1); -ones(numel(ii)-n, 1)], n, n);
mats = {sparse([1 2; 3 4; 5 6]), [L2; speye(n)], [L2; speye(n)]', single(L2), L2 + 1i*speye(n), ...
        sparse([1 2 3; 2 4 6; 0 0 1])};
for t = 1:numel(mats)
  S = mats{t}; S0 = S; [m, nc] = size(S);
  R1 = qr(S);
  [Q, R] = qr(S);
  [Q3, R3, P] = qr(S);
  [Q4, R4, p] = qr(S, 'vector');
  I = speye(m);
  ok = [issparse(Q), issparse(R), issparse(P), isequal(size(Q), [m m]), isequal(size(R), [m nc]), ...
        isequal(size(P), [nc nc]), rel(Q*R, S) < 1e-5, rel(Q3*R3, S*P) < 1e-5, rel(Q4*R4, S(:, p)) < 1e-5, ...
        rel(Q'*Q, I) < 1e-5, isequal(triu(R), R), isequal(triu(R3), R3), rel(abs(R1), abs(R)) < 1e-5, ...
        isequal(sort(p), 1:nc), isequal(class(P), 'double'), ~issparse(p), isequal(S, S0)];
  fprintf('%d %s %d\n', t, class(Q), double(all(ok)));
  if ~all(ok), disp(find(~ok)), end
end
[Q, R] = qr(sparse([1 2; 3 4; 5 6])); disp([size(Q), size(R)]), disp(rel(Q*R, [1 2; 3 4; 5 6]) < 1e-12)
[Q, R, P] = qr(sparse(eye(3)), 'vector'); disp(class(P)), disp(size(P)), disp(issparse(P))
[Q, R, P] = qr(sparse(single(eye(2)))); disp(class(P)), disp(issparse(P)), disp(class(Q))
R = qr(sparse([1 2; 3 4]), 'vector'); disp(size(R))
[Q, R] = qr(sparse([1 2; 3 4]), 'matrix'); disp(rel(Q*R, [1 2; 3 4]) < 1e-12)
% Inputs without rows or columns.
[Q, R, P] = qr(sparse(zeros(0, 3))); disp([size(Q), size(R), size(P)])
[Q, R] = qr(sparse(zeros(2, 0))); disp([size(Q), size(R)]), disp(full(Q))
calls = {@() qr(sparse(eye(2)), 'econ'), @() qr(sparse(eye(2)), 0), @() qr(sparse(eye(2)), 'econ', 'vector')};
for t = 1:numel(calls)
  try
    [Q, R, P] = calls{t}();
    disp('no error')
  catch err
    disp(err)
  end
end
