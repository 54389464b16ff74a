% norm and cond: tables of (matrix, selector, known result) checked to a few units of rounding,
% the classes of the results, the singular warning and the refusals.
n = {
    [3 4], 2, 5
    [3 4], 1, 7
    [3 4], Inf, 4
    [3 4], -Inf, 3
    [3 4], 'fro', 5
    [1 4], 0.5, 9
    [1 2 3], 0, Inf
    zeros(1, 0), 0, Inf
    [], 2, 0
    zeros(0, 3), 1, 0
    zeros(1, 0), 2, 0
    [1 2; 3 4], 1, 6
    [1 2; 3 4], Inf, 7
    [1 2; 3 4], 'inf', 7
    [1 2; 3 4], 'fro', sqrt(30)
    [1 2; 3 4], 2, 5.464985704219043
    [1 2; 3 4; 5 6], 2, 9.525518091565107
    [1 2], '-inf', 1
    [1 2], 'I', 2
    [3 4], 'F', 5
    [1 2], '-', 1
    [3 4], true, 7
    [3+4i 0], 2, 5
    [3+4i 1], 1, 6
    [1+1i; 1-1i], Inf, sqrt(2)
    [1 1i; 2 0], 1, 3
    [1 1i; 2 0], Inf, 2
    ones(2, 2, 2), 'fro', sqrt(8)
    ones(1, 2, 2), 2, 2
    [1 NaN 2], 2, NaN
    [1 NaN; 2 3], 1, NaN
    [1 Inf], 3, Inf
    [1 Inf], -1, Inf
    [2 Inf], -Inf, 2
    [1 Inf; 0 1], 2, Inf
    [1 0 2], -1, 0
    [1e200 1e200], 3, 2^(1/3) * 1e200
    [1e-200 2e-200], 3, 9^(1/3) * 1e-200
    [1 1e-300], -2, 1e-300
    [3 4], -2, 2.4
    sparse([1 2; 3 4]), 1, 6
    sparse([1 2; 3 4]), Inf, 7
    sparse([1 2; 3 4]), 'fro', sqrt(30)
    sparse([1 NaN; 0 1]), 2, NaN
    sparse([1 Inf; 0 1]), 2, Inf
    sparse([0 3 0 4]), 2, 5
    sparse([0 3 0 4]), 1, 7
    sparse([0 0 2]), -Inf, 0
    sparse([0 0 2]), -1, 0
    sparse([1 2]), -1, 2/3
    sparse([0 0 2]), Inf, 2
    sparse([1+1i 0; 0 2]), 1, 2
    sparse(zeros(1, 3)), -Inf, 0
};
check_table('norm', n, @norm);

c = {
    eye(3), 2, 1
    zeros(3), 2, Inf
    [], 2, 0
    [], 1, 0
    [], 'fro', 0
    zeros(0, 3), 2, 0
    eye(3), 'fro', 3
    5, 2, 1
    0, 2, Inf
    5, 3, 1
    [1 NaN; 0 1], 2, NaN
    [1 2; 3 4], 1, 21
    [1 2; 3 4], Inf, 21
    [1 2; 3 4], 'I', 21
    [1 2; 3 4], int8(2), 14.933034373659268
    [1 0 0; 0 2 0], 2, 2
    diag([1 1e-10]), 2, 1e10
    [1 2; 3 4i], 1, 42 / sqrt(52)
};
check_table('cond', c, @cond);

% result classes: real scalars of the input's precision
disp(strjoin({class(norm(single([3 4]))), class(norm(single(3+4i))), class(norm([3+4i 0])), ...
    class(norm(sparse(single([1 2; 3 4])), 1)), class(cond(single([1 2; 3 4]))), class(cond(1i)), class(cond(single(1i), 1))}, ' '))
disp(mat2str([isreal(norm([1i 1])) isreal(cond([1 1i; 0 1]))]))
% zero matrix: the inverse is singular, 0 times Inf
disp(cond(zeros(3), 1))

try, norm([1 2; 3 4], 3), catch e, disp(e), end
try, norm([1 2; 3 4], -Inf), catch e, disp(e), end
try, norm([1 2; 3 4], '-inf'), catch e, disp(e), end
try, norm([1 2], 'frobenius'), catch e, disp(e), end
try, norm([1 2], '2'), catch e, disp(e), end
try, norm([1 2], NaN), catch e, disp(e), end
try, norm([1 2], 1+2i), catch e, disp(e), end
try, norm([1 2], []), catch e, disp(e), end
try, norm([1 2], [1 2]), catch e, disp(e), end
try, norm([1 2], ''), catch e, disp(e), end
try, norm(ones(2, 2, 2)), catch e, disp(e), end
try, norm(ones(2, 2, 2), 1), catch e, disp(e), end
try, norm(sparse([1 2; 3 4])), catch e, disp(e), end
try, norm(int8([1 2])), catch e, disp(e), end
try, norm('ab'), catch e, disp(e), end
try, norm(true), catch e, disp(e), end
try, norm(sparse(true)), catch e, disp(e), end
try, norm({1}), catch e, disp(e), end
try, norm(int8([1 2]), 'x'), catch e, disp(e), end
try, norm(), catch e, disp(e), end
try, norm(1, 2, 3), catch e, disp(e), end
try, [a, b] = norm(1), catch e, disp(e), end
try, cond(ones(2, 3), 1), catch e, disp(e), end
try, cond(zeros(0, 3), 1), catch e, disp(e), end
try, cond([1 2; 3 4], 2.5), catch e, disp(e), end
try, cond([1 2; 3 4], ''), catch e, disp(e), end
try, cond(int32(eye(2))), catch e, disp(e), end
try, cond(true), catch e, disp(e), end
try, cond(sparse(eye(2))), catch e, disp(e), end
try, cond(ones(2, 2, 2)), catch e, disp(e), end
try, cond(eye(2), {}), catch e, disp(e), end
try, cond(eye(2), 1, 2), catch e, disp(e), end
try, [a, b] = cond(eye(2)), catch e, disp(e), end
