% Page-wise inverses, singular values and norms: every page against inv, svd and norm on the
% same page, the shapes and classes of the results, failing pages and the refusals.
X = rand(3, 3, 2, 2) + 3 * eye(3);
[Y, RC] = pageinv(X);
check_pages('inverse', Y, @inv, X)
check_pages('inverse rcond', RC, @rcond, Y)
disp(size(RC))
X = rand(5, 5, 3) + 1i * rand(5, 5, 3) + 5 * eye(5);
check_pages('complex inverse', pageinv(X), @inv, X)
A = [0 1 2 3; 4 0 6 1; 2 9 0 4; 1 3 5 0];
X = cat(3, A, A.' + 1i * fliplr(A), A(1:4, [2 1 4 3]) - 2i);
check_pages('pivoting inverse', pageinv(X), @inv, X)
check_pages('pivoting inverse 3x3', pageinv(X(1:3, 1:3, :)), @inv, X(1:3, 1:3, :))
Y = pageinv(cat(3, [1 2 3; 2 4 6; 1 1 1], eye(3)));
disp(Y(:, :, 1))
X = single(rand(4, 4, 3) + 4 * eye(4));
[Y, RC] = pageinv(X);
disp({class(Y), class(RC)})
check_pages('single inverse', Y, @inv, X)
[Y, RC] = pageinv(cat(3, eye(2), [1 2; 2 4], [1 NaN; 0 1], [0 0; 0 4]));
disp(reshape(Y(:, :, 2:3), 1, []))
disp(Y(:, :, 1)), disp(RC(:)')
disp(pageinv(reshape([2 0 -4], 1, 1, 3)))
[Y, RC] = pageinv(zeros(0, 0, 2));
disp(size(Y)), disp(RC(:)')
[Y, RC] = pageinv(zeros(3, 3, 0));
disp([size(Y) size(RC)])
pageinv([1 1; 1 1 + 1e-15]);
disp('no warning')
[Y, RC] = pageinv(1i * eye(2));
disp(isreal(RC))
bad = {{ones(2, 3)}, {ones(2, 3, 4)}, {ones(1, 3)}, {int8(eye(2))}, {true}, {sparse(eye(2))}, {eye(2), 1}};
for k = 1:numel(bad)
    try, pageinv(bad{k}{:}); fprintf('pageinv case %d: no error\n', k); catch e, disp(e), end
end
try, [a, b, c] = pageinv(eye(2)); catch e, disp(e), end

% Singular values: each page's factors reproduce it and match svd's values.
X = rand(3, 2, 4);
check_pages('values', pagesvd(X), @svd, X)
[U, S, V] = pagesvd(X);
disp([size(U) size(S) size(V)])
check_pages('factors', pagemtimes(pagemtimes(U, S), 'none', V, 'ctranspose'), @(x) x, X)
check_pages('orthogonal', pagemtimes(U, 'ctranspose', U, 'none'), @(u) eye(3), U)
[U2, S2] = pagesvd(X);
disp(isequal(U2, U) && isequal(S2, S))
X = rand(2, 3, 2, 2) + 1i * rand(2, 3, 2, 2);
[U, S, V] = pagesvd(X, 'econ');
disp([size(U) size(S) size(V)]), disp({class(S), isreal(S), isreal(U)})
check_pages('complex economy', pagemtimes(pagemtimes(U, S), 'none', V, 'c'), @(x) x, X)
X = rand(3, 2, 2);
[U, S, V] = pagesvd(X, 'E');
disp([size(U) size(S) size(V)])
[U, S, V] = pagesvd(X, 'vector');
disp([size(U) size(S) size(V)])
disp(size(pagesvd(X, 'm'))), disp(size(pagesvd(X, 'Econ', 'M'))), disp(size(pagesvd(rand(2, 3), 'matrix')))
check_pages('matrix form', pagesvd(X, 'econ', 'matrix'), @(x) diag(svd(x)), X)
S = pagesvd(single(X)); disp(class(S))
S = pagesvd(cat(3, [3 0; 0 4], eye(2)));
disp(S(:)')
[U, S, V] = pagesvd(cat(3, [1 NaN; 0 1], [1 Inf; 0 1], eye(2)));
disp(reshape(S, 1, [])), disp(reshape(U(:, :, 1:2), 1, [])), disp(reshape(V(:, :, 3), 1, []))
[U, S, V] = pagesvd(zeros(3, 0));
disp([size(U) size(S) size(V) nnz(U)])
disp(size(pagesvd(zeros(3, 3, 0))))
bad = {
    {int8(eye(2)), 'x'}
    {true}
    {sparse(eye(2))}
    {eye(2), 'economy'}
    {eye(2), 'full'}
    {eye(2), 1}
    {eye(2), 'econ', 'e'}
    {eye(2), 'vector', 'matrix'}
    {eye(2), 'v', 'v'}
    {eye(2), 'v', 'e', 'm'}
};
for k = 1:numel(bad)
    try, pagesvd(bad{k}{:}); fprintf('pagesvd case %d: no error\n', k); catch e, disp(e), end
end
[U, S, V] = pagesvd(eye(2), '');
disp(size(S))
try, [a, b, c, d] = pagesvd(eye(2)); catch e, disp(e), end

% Norms: each page against norm of the page.
X = rand(3, 4, 2, 3) - 0.5 + 1i * rand(3, 4, 2, 3);
sel = {1, 2, Inf, 'fro', 'inf'};
for k = 1:numel(sel)
    p = sel{k};
    check_pages(sprintf('matrix norm %s', num2str(p)), pagenorm(X, p), @(x) norm(x, p), X)
end
check_pages('matrix norm default', pagenorm(X), @norm, X)
check_pages('matrix norm empty text', pagenorm(X, ''), @norm, X)
V = rand(1, 5, 3) - 0.5;
sel = {1, 2, 3, 0.5, Inf, 'fro', 0};
for k = 1:numel(sel)
    p = sel{k};
    check_pages(sprintf('row norm %s', num2str(p)), pagenorm(V, p), @(x) norm(x, p), V)
end
V = permute(V, [2 1 3]);
check_pages('column norm', pagenorm(V, 3), @(x) norm(x, 3), V)
N = pagenorm(cat(3, [1 2; 3 4], eye(2)), 1);
disp(N(:)')
N = pagenorm(cat(3, [1 NaN; 3 4], [1 2; 3 4], [Inf 0; 0 1]));
disp(reshape(N, 1, []))
disp(size(pagenorm(zeros(0, 3, 2)))), disp(size(pagenorm(zeros(2, 2, 0))))
disp({class(pagenorm(single(ones(2, 2, 2)))), class(pagenorm(1i * ones(2))), class(pagenorm(single(1i)))})
bad = {
    {int8(ones(2))}, {sparse(eye(2))}, {true}, ...
    {ones(2, 2, 2), 3}, {ones(2), -1}, {ones(2), NaN}, {ones(2), []}, {ones(2), -Inf}, ...
    {ones(2), 'Fro'}, {ones(2), 'f'}, {ones(2), 'Inf'}, {ones(2), '2'}, {ones(2), true}, {ones(2), 1 + 0i}
};
for k = 1:numel(bad)
    try, pagenorm(bad{k}{:}); fprintf('pagenorm case %d: no error\n', k); catch e, disp(e), end
end
