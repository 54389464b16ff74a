% null and orth: for matrices of known rank, the number of basis columns, orthonormality, A*Z = 0
% and the range spanned, checked within tolerances; the rational basis exactly; refusals.
L = [1 2 0; 0 1 3; 4 0 1; 2 2 2];
R = [1 0 2 1 3; 0 1 1 2 0; 1 1 0 0 1] / 3;
% {matrix, rank}
m = {
    L * R, 3
    (L * R)', 3
    L * R + 1i * (L * R), 3
    single(L * R), 3
    single(L * R)', 3
    complex(single(L * R)), 3
    ones(5, 4), 1
    eye(4), 4
    zeros(3), 0
    zeros(2, 3), 0
    [1 1], 1
    1e-17 * eye(2), 2
    diag([1 1e-10 0]), 2
};
for k = 1:size(m, 1)
    A = m{k, 1};
    r = m{k, 2};
    [p, q] = size(A);
    tol = 100 * max(p, q) * eps(class(A)) * max(1, norm(double(A)));
    Z = null(A);
    Q = orth(A);
    problems = {};
    if ~isequal(size(Z), [q, q - r]), problems{end + 1} = sprintf('null is %dx%d', size(Z, 1), size(Z, 2)); end
    if ~isequal(size(Q), [p, r]), problems{end + 1} = sprintf('orth is %dx%d', size(Q, 1), size(Q, 2)); end
    if ~strcmp(class(Z), class(A)) || ~strcmp(class(Q), class(A)), problems{end + 1} = 'class'; end
    if isreal(A) ~= isreal(Z) || isreal(A) ~= isreal(Q), problems{end + 1} = 'complexity'; end
    if size(Z, 2) > 0 && norm(double(Z' * Z) - eye(size(Z, 2))) > tol, problems{end + 1} = 'null not orthonormal'; end
    if size(Z, 2) > 0 && norm(double(A * Z)) > tol, problems{end + 1} = 'A*Z not 0'; end
    if size(Q, 2) > 0 && norm(double(Q' * Q) - eye(size(Q, 2))) > tol, problems{end + 1} = 'orth not orthonormal'; end
    if size(Q, 2) > 0 && norm(double(Q * (Q' * A) - A)) > tol * max(1, norm(double(A))), problems{end + 1} = 'range not spanned'; end
    if ~isempty(problems), fprintf('matrix %d: %s\n', k, strjoin(problems, ', ')); end
end
disp('bases checked')

% rational basis: exact
disp(mat2str(null([1 0 2; 0 1 3], 'r')))
disp(mat2str(null([1 1], 'r')))
disp(mat2str(null([1 2; 2 4], 'r')))
disp(mat2str(null([1 2 3; 2 4 6], "r")))
disp(mat2str(null(zeros(3), 'r')))
disp(mat2str(size(null(eye(3), 'r'))))
disp(mat2str(size(null(zeros(3, 0), 'r'))))
% single rounding noise is no pivot
Z = null(single([1 1/3; 3 1]), 'r');
disp([class(Z) ' ' mat2str(size(Z)) ' ' mat2str(max(abs(double(Z) - [-1/3; 1])) < 1e-6)])
% empty and non-finite shapes
disp(mat2str(null(zeros(0, 3))))
disp(mat2str([size(null(zeros(3, 0))) size(null([1 NaN; 0 1])) size(null([1 NaN 0]))]))
disp(mat2str([size(orth([])) size(orth(zeros(0, 3))) size(orth(zeros(3, 0))) size(orth([1 NaN; 0 1]))]))
disp(mat2str(orth(eye(3))))

try, null([1 1], 'R'), catch e, disp(e), end
try, null([1 1], 1), catch e, disp(e), end
try, null([1 1], {'r'}), catch e, disp(e), end
try, null(int8([1 2])), catch e, disp(e), end
try, null('ab'), catch e, disp(e), end
try, null(true), catch e, disp(e), end
try, null(sparse([1 1])), catch e, disp(e), end
try, null({1}), catch e, disp(e), end
try, null(ones(2, 2, 2)), catch e, disp(e), end
try, null(ones(2, 2, 2), 'r'), catch e, disp(e), end
try, null(), catch e, disp(e), end
try, null(1, 'r', 2), catch e, disp(e), end
try, [a, b] = null(1), catch e, disp(e), end
try, orth(int8([1 2])), catch e, disp(e), end
try, orth('ab'), catch e, disp(e), end
try, orth(sparse([1 2])), catch e, disp(e), end
try, orth({1}), catch e, disp(e), end
try, orth(eye(2), 1), catch e, disp(e), end
try, [a, b] = orth(eye(2)), catch e, disp(e), end
