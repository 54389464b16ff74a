% trace and dot: tables of known results, the result classes, the threaded loops against the
% serial ones, and the refusals.
t = {
    [1 2; 3 4], [], 5
    int8([100 0; 0 100]), [], 200
    uint64([2^60 0; 0 2^60]), [], 2^61
    single([1 2; 3 4]), [], 5
    [1+2i 0; 0 3-2i], [], 4
    [1i 0; 0 1], [], 1 + 1i
    [], [], 0
    5, [], 5
    ['ab'; 'cd'], [], 197
    true(3), [], 3
    sparse([1 2; 3 4]), [], 5
    sparse(2, 2), [], 0
    sparse([1 1i; 2 3]), [], 4
    sparse(logical(eye(3))), [], 3
    eye(3000), [], 3000
};
check_table('trace', t, @(A, x) trace(A));
% integers, char and logical give double; complex sums with a zero imaginary part are real
disp(strjoin({class(trace(int8([100 0; 0 100]))), class(trace('a')), class(trace(true)), ...
    class(trace(single([1 2; 3 4]))), class(trace(zeros(0, 0, 'single'))), class(trace(sparse(single(eye(2)))))}, ' '))
disp(mat2str([isreal(trace([1+2i 0; 0 3-2i])) isreal(trace([1i 0; 0 1])) isreal(trace(sparse([1 1i; 2 3]))) ...
    isreal(trace(complex(NaN, NaN)))]))

d = {
    [1 2 3], [4; 5; 6], 32
    [1 2 3], [4 5 6], 32
    [1; 2; 3], [4; 5; 6], 32
    ones(3, 4), ones(3, 4), [3 3 3 3]
    [1 2; 3 4], [5 6; 7 8], [26 44]
    1i, 1i, 1
    1i, 2, -2i
    2, 1i, 2i
    [1+1i 2], [1i 1], [1 + 1i + 2]
    single(2), 3, 6
    3, single(2), 6
    2, 3, 6
    ones(1, 1, 5), ones(1, 1, 5), 5
    zeros(0, 3), zeros(0, 3), 0
    zeros(1, 0), zeros(0, 1), 0
    [1 NaN], [1 1], NaN
};
check_table('dot', d, @dot);
% {{A, B}, dim, expected}
w = {
    {ones(3, 4), ones(3, 4)}, 2, [4; 4; 4]
    {ones(3, 4), ones(3, 4)}, 1, [3 3 3 3]
    {[1 2; 3 4], [5 6; 7 8]}, 3, [5 12; 21 32]
    {[1i 2], [1i 1]}, 3, [1 2]
    {zeros(0, 3), zeros(0, 3)}, 1, [0 0 0]
    {zeros(0, 3), zeros(0, 3)}, 2, zeros(0, 1)
};
check_table('dot along a dimension', w, @(AB, k) dot(AB{1}, AB{2}, k));
x = dot(1i, 1i);
disp([class(x) ' ' mat2str(isreal(x))])
disp(strjoin({class(dot(single(2), 3)), class(dot(3, single(2))), class(dot(single(2), 1i)), class(dot(1i, single(2)))}, ' '))
disp(mat2str([isreal(dot(single(2), 1i)) isreal(dot(1i, single(2)))]))
% two complex factors, one infinite, in different precisions: the infinite product is recovered
x = dot(complex(single(Inf), Inf), complex(1, 0));
disp(mat2str([isinf(real(x)) isinf(imag(x))]))

% threaded passes (more than 10000 elements) against the serial ones on slices
A = reshape(sin(1:20000), 200, 100);
B = single(reshape(cos(1:20000), 200, 100));
C = dot(A, B);
same = true;
for k = 1:100
    same = same && isequal(C(k), dot(A(:, k), B(:, k)));
end
Z = complex(A, 1);
C = dot(Z, B, 3);
same = same && isequal(C(1:40, :), dot(Z(1:40, :), B(1:40, :), 3));
A3 = reshape(A, 10, 10, 200);
B3 = reshape(B, 10, 10, 200);
C = dot(A3, B3, 2);
for k = [1 77 200]
    same = same && isequal(C(:, :, k), dot(A3(:, :, k), B3(:, :, k), 2));
end
disp(mat2str(same))
x = dot(A(:), B(:));
disp(mat2str(abs(double(x) - sum(A(:) .* double(B(:)))) < 1e-3))

try, trace(ones(2, 3)), catch e, disp(e), end
try, trace(ones(2, 2, 2)), catch e, disp(e), end
try, trace('ab'), catch e, disp(e), end
try, trace({1}), catch e, disp(e), end
try, trace("a"), catch e, disp(e), end
try, trace(1, 1), catch e, disp(e), end
try, [a, b] = trace(1), catch e, disp(e), end
try, dot([1 2 3], [1 2]), catch e, disp(e), end
try, dot(2, [1 2]), catch e, disp(e), end
try, dot([1 2 3], ones(3)), catch e, disp(e), end
try, dot([1 2 3], [1; 2; 3], 1), catch e, disp(e), end
try, dot(ones(2, 3), ones(3, 2)), catch e, disp(e), end
try, dot(int32([1 2]), [1 2]), catch e, disp(e), end
try, dot(true, 1), catch e, disp(e), end
try, dot('a', 1), catch e, disp(e), end
try, dot(sparse(1), 1), catch e, disp(e), end
try, dot(1, 1, 0), catch e, disp(e), end
try, dot(1, 1, 1.5), catch e, disp(e), end
try, dot(1, 1, [1 2]), catch e, disp(e), end
try, dot(1, 1, 'a'), catch e, disp(e), end
try, dot(1, int8(1), 0), catch e, disp(e), end
try, dot(1), catch e, disp(e), end
try, dot(1, 1, 1, 1), catch e, disp(e), end
try, [a, b] = dot(1, 1), catch e, disp(e), end
