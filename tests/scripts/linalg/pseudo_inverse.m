% pinv and pagepinv: the four Penrose conditions within a tolerance over shapes, ranks and
% element types; known results, tolerances, non-finite pages, empty shapes and refusals.
L = [1 2 0; 0 1 3; 4 0 1; 2 2 2];
R = [1 0 2 1 3; 0 1 1 2 0; 1 1 0 0 1] / 3;
big = reshape(mod(1:150 * 120, 13), 150, 120) + eye(150, 120);
m = {[1 2; 3 4], [1 2; 3 4; 5 6], [1 2 3; 4 5 6], L * R, (L * R)', ones(3), [1 1i; 2 3 - 1i; 0 1], ...
     single(L * R), complex(single([1 2; 3 4i])), big, big(:, 1:40) * big(1:40, :), 7, 0, zeros(2, 3)};
for k = 1:numel(m)
    A = m{k};
    X = pinv(A);
    tol = 1000 * max(size(A)) * eps(class(A)) * max(1, norm(double(A))) ^ 2;
    problems = {};
    if ~isequal(size(X), fliplr(size(A))) || ~strcmp(class(X), class(A)) || isreal(X) ~= isreal(A)
        problems{end + 1} = 'shape or class';
    else
        A = double(A);
        X = double(X);
        if norm(A * X * A - A) > tol, problems{end + 1} = 'AXA'; end
        if norm(X * A * X - X) > tol * max(1, norm(X)) ^ 2, problems{end + 1} = 'XAX'; end
        if norm((A * X)' - A * X) > tol, problems{end + 1} = 'AX Hermitian'; end
        if norm((X * A)' - X * A) > tol, problems{end + 1} = 'XA Hermitian'; end
    end
    if ~isempty(problems), fprintf('matrix %d: %s\n', k, strjoin(problems, ', ')); end
end
disp('Penrose conditions checked')

disp(mat2str(4 * pinv([2 0; 0 4])))
disp(mat2str(max(max(abs(pinv(ones(2)) - 0.25))) < 1e-15))
disp(mat2str(pinv(diag([1 0]))))
% single rounding noise is not kept: 1e-10 lies below the single-precision tolerance
X = pinv(single(diag([1 1e-10])));
disp([class(X) ' ' mat2str(double(X))])
% given tolerances: at or above the largest value, NaN, logical and integer 1, complex with zero imaginary part
disp(mat2str([pinv([1 2; 3 4], 100) pinv([1 2; 3 4], NaN)]))
disp(mat2str([pinv(diag([2 0.5]), true) pinv(diag([2 0.5]), int8(1)) pinv(diag([2 0.5]), 1 + 0i)]))
disp(mat2str(pinv(diag([2 0.5]), 0.4)))
% non-finite input: NaN everywhere, NaN + 0i for complex input, whatever the tolerance argument
X = pinv([1 NaN 3; 4 5 6], 'a');
disp([mat2str(size(X)) ' ' mat2str(all(isnan(X(:))))])
X = pinv(complex([1 Inf; 0 1]));
disp(mat2str([isreal(X) all(isnan(real(X(:)))) all(imag(X(:)) == 0)]))
% empty: the transposed shape
disp(mat2str([size(pinv(zeros(3, 0))) size(pinv(zeros(0, 2))) size(pinv([]))]))
disp(mat2str(size(pagepinv(zeros(3, 0, 2)))))

% pagepinv: every page as pinv gives it, per-page tolerances, a non-finite page
A = cat(3, [1 2; 3 4], [1 Inf; 0 1], [2 0; 0 2], [1 2 ; 2 4]);
B = pagepinv(A);
same = true;
for p = [1 3 4]
    same = same && isequal(B(:, :, p), pinv(A(:, :, p)));
end
disp(mat2str([size(B) same all(all(isnan(B(:, :, 2))))]))
B = pagepinv(reshape(1:24, 3, 2, 2, 2));
disp(mat2str([size(B) max(max(abs(B(:, :, 2, 2) - pinv([19 22; 20 23; 21 24])))) < 1e-12]))
B = pagepinv(repmat(diag([4 1]), 1, 1, 3), reshape([0.5 2 5], 1, 1, 3));
disp(mat2str(B(:)'))
B = pagepinv(repmat(diag([4 1]), 1, 1, 3), 2);
disp(mat2str(B(:)'))
B = pagepinv(single(repmat(diag([1 1e-10]), 1, 1, 2)));
disp([class(B) ' ' mat2str(double(B(:)'))])

try, pinv(ones(2, 2, 2)), catch e, disp(e), end
try, pinv(eye(2), 'a'), catch e, disp(e), end
try, pinv(eye(2), [1 2]), catch e, disp(e), end
try, pinv(eye(2), 1 + 2i), catch e, disp(e), end
try, pinv(int8([1 2])), catch e, disp(e), end
try, pinv(true), catch e, disp(e), end
try, pinv(sparse(eye(2))), catch e, disp(e), end
try, pinv(), catch e, disp(e), end
try, pinv(1, 2, 3), catch e, disp(e), end
try, [a, b] = pinv(1), catch e, disp(e), end
try, pagepinv(rand(2, 2, 3), [1 2 3]), catch e, disp(e), end
try, pagepinv(rand(4, 4, 3, 2), ones(1, 1, 2, 3)), catch e, disp(e), end
try, pagepinv(rand(2, 2), [1 2]), catch e, disp(e), end
try, pagepinv(eye(2), true), catch e, disp(e), end
try, pagepinv(zeros(0, 2), 1 + 2i), catch e, disp(e), end
try, pagepinv(eye(2), 'a'), catch e, disp(e), end
try, pagepinv(int8(eye(2))), catch e, disp(e), end
try, pagepinv(sparse(eye(2))), catch e, disp(e), end
try, [a, b] = pagepinv(1), catch e, disp(e), end
