% Page-wise products, transposes and solves: every page against the 2-D builtin on the pages
% that serve it, the shapes and classes of the results, and the refusals.
A = rand(2, 3, 4); B = rand(3, 5);
check_pages('one page of B for all', pagemtimes(A, B), @mtimes, A, B)
A = rand(2, 3, 1, 4); B = rand(3, 2, 5);
Z = pagemtimes(A, B);
disp(size(Z))
check_pages('expanded both ways', Z, @mtimes, A, B)
A = rand(40, 30, 3); B = rand(30, 20, 3);
check_pages('large pages', pagemtimes(A, B), @mtimes, A, B)
B = rand(30, 1, 3);
check_pages('column pages', pagemtimes(A, B), @mtimes, A, B)
A = rand(3, 2, 2) + 1i * rand(3, 2, 2); B = rand(3, 4, 2) - 2i * rand(3, 4, 2);
check_pages('transpose', pagemtimes(A, 'transpose', B, 'none'), @(a, b) a.' * b, A, B)
check_pages('ctranspose', pagemtimes(A, 'c', B, 'n'), @(a, b) a' * b, A, B)
C = rand(4, 3, 2);
check_pages('both transposed', pagemtimes(A, '', C, 't'), @(a, c) a.' * c.', A, C)
B = rand(3, 3, 2);
check_pages('scalar times pages', pagemtimes(2, B), @(a, b) a * b, 2, B)
A = rand(1, 1, 2);
check_pages('scalar pages', pagemtimes(A, B), @(a, b) a * b, A, B)
check_pages('pages times scalar pages', pagemtimes(B, A), @(a, b) a * b, B, A)
check_pages('both scalar pages', pagemtimes(A, 5), @(a, b) a * b, A, 5)
check_pages('both scalar pages divided', pagemldivide(5, A), @(a, b) b / a, 5, A)
P = pagemtimes(cat(3, [1 2; 3 4], eye(2)), 'transpose', ones(2, 1), 'none');
disp(P(:)')
Z = pagemtimes(zeros(2, 0, 3), zeros(0, 4, 3));
disp([size(Z) nnz(Z)])
disp(size(pagemtimes(zeros(0, 3, 2), rand(3, 4, 2))))
disp(size(pagemtimes(rand(2, 2, 0), rand(2, 2))))
disp({class(pagemtimes(single(1), 2)), class(pagemtimes(single(eye(2)), 1i * eye(2)))})
disp(isreal(pagemtimes(single(eye(2)), 1i * eye(2))))
disp(isreal(pagemtimes(complex(eye(2)), eye(2))))
bad = {
    {ones(2, 2, 2), ones(2, 2, 3)}
    {ones(1, 1, 2), ones(3, 3, 3)}
    {ones(3, 3, 3), ones(1, 1, 2)}
    {ones(1, 1, 3), ones(3, 3)}
    {int8(ones(2)), ones(2)}
    {ones(2), sparse(ones(2))}
    {ones(2), true(2)}
    {rand(2, 3), rand(2, 3)}
    {ones(2), 'Transpose', ones(2), 'none'}
    {ones(2), 'none', ones(2), 'nonex'}
    {ones(2), 1, ones(2), 'none'}
    {ones(2), ones(2), 'none'}
    {ones(2)}
    {sparse(ones(2)), 't', ones(2), 'n'}
};
for k = 1:numel(bad)
    try
        pagemtimes(bad{k}{:});
        fprintf('pagemtimes case %d: no error\n', k);
    catch e
        disp(e)
    end
end

% Transposes of every kind of page.
X = rand(2, 3, 4, 5) + 1i * rand(2, 3, 4, 5);
check_pages('pagetranspose', pagetranspose(X), @transpose, X)
check_pages('pagectranspose', pagectranspose(X), @ctranspose, X)
disp(size(pagetranspose(ones(2, 3, 4))))
disp(size(pagetranspose(zeros(0, 3, 2))))
disp(size(pagetranspose(zeros(2, 3, 0))))
disp(isequal(pagetranspose(int16(magic(3))), int16(magic(3))'))
disp(pagetranspose('abc'))
disp(class(pagetranspose(true(1, 2))))
c = pagetranspose({1, 'a', [1 2; 3 4]})
d = pagectranspose({1i})
s = pagetranspose(struct('b', {1, 2}, 'a', {'x', 'y'}));
disp(size(s)), disp(fieldnames(s)'), disp(s(2).a)
disp(pagetranspose(["a" "b"; "c" "d"]))
try, pagetranspose(sparse(1)), catch e, disp(e), end
try, pagectranspose(@sin), catch e, disp(e), end
try, pagetranspose(1, 2), catch e, disp(e), end

% Solves: each page against \ and / on its pages.
A = rand(3, 3, 4) + 3 * eye(3); B = rand(3, 2);
[X, r] = pagemldivide(A, B);
check_pages('left solve', X, @mldivide, A, B)
check_pages('left rcond', r, @(a) rcond(a), A)
A = rand(3, 2, 2); B = rand(3, 1, 2);
check_pages('least squares', pagemldivide(A, B), @mldivide, A, B)
A = rand(2, 3, 5) + 1i * rand(2, 3, 5); B = rand(4, 3);
X = pagemrdivide(B, A);
disp(size(X))
check_pages('wide right solve', X, @mrdivide, B, A)
A = rand(3, 3, 5) + 1i * rand(3, 3, 5); B = rand(4, 3);
[X, r] = pagemrdivide(B, A);
check_pages('right solve', X, @mrdivide, B, A)
check_pages('right rcond', r, @(a) rcond(a.'), A)
try, [X, r] = pagemrdivide(B, rand(2, 3)); catch e, disp(e), end
A = rand(3, 3, 2) + 3 * eye(3); B = rand(3, 3, 2);
check_pages('transposed divisor', pagemldivide(A, 't', B), @(a, b) a.' \ b, A, B)
check_pages('conjugated divisor', pagemrdivide(B, 1i * A, 'ctranspose'), @(b, a) b / a', B, 1i * A)
A = [2 4 8]; A = reshape(A, 1, 1, 3); B = rand(2, 2, 3);
check_pages('scalar divisor pages', pagemldivide(A, B), @(a, b) b ./ a, A, B)
check_pages('scalar divisor right', pagemrdivide(B, A), @(b, a) b ./ a, B, A)
X = pagemldivide(cat(3, 2 * eye(2), 4 * eye(2)), [4; 8]);
disp(X(:)')
[X, r] = pagemldivide(single(cat(3, eye(2), zeros(2))), [1; 1]);
disp({class(X), class(r)}), disp(X(:)'), disp(r(:)')
disp(size(pagemldivide(zeros(3, 0), rand(3, 2))))
disp(size(pagemldivide(rand(2, 2, 0), rand(2, 2))))
[X, r] = pagemldivide(1i * eye(2), [1; 1]);
disp(class(r)), disp(isreal(r))
bad = {
    {@pagemldivide, rand(2, 3), rand(3, 1)}
    {@pagemrdivide, rand(2, 3), rand(2, 2)}
    {@pagemldivide, rand(1, 3), 5}
    {@pagemrdivide, 5, rand(3, 1)}
    {@pagemldivide, rand(2, 2, 3), rand(2, 2, 2)}
    {@pagemldivide, rand(1, 1, 2), rand(2, 2, 3)}
    {@pagemldivide, eye(2), 'x', eye(2)}
    {@pagemldivide, eye(2), 'transposed', eye(2)}
    {@pagemrdivide, eye(2), eye(2), 1}
    {@pagemldivide, int8(eye(2)), eye(2)}
    {@pagemldivide, eye(2), 't', true(2)}
};
for k = 1:numel(bad)
    try
        f = bad{k}{1};
        f(bad{k}{2:end});
        fprintf('division case %d: no error\n', k);
    catch e
        disp(e)
    end
end
try, [a, b, c] = pagemldivide(eye(2), eye(2)); catch e, disp(e), end
