% rank and rref: ranks of matrices built with a known rank under the default and given
% tolerances, reduced forms and pivots of known matrices, and the refusals.
L = [1 2 0; 0 1 3; 4 0 1; 2 2 2];
R = [1 0 2 1 3; 0 1 1 2 0; 1 1 0 0 1] / 3;
big = reshape(mod(1:150 * 120, 13), 150, 120) + eye(150, 120);
default = {
    [1 2 3 4; 2 4 6 8; 1 0 0 0; 0 1 0 0], [], 3
    zeros(3), [], 0
    eye(5), [], 5
    magic(4), [], 3
    L * R, [], 3
    (L * R)', [], 3
    (L * R) * (1 + 2i), [], 3
    single(L * R), [], 3
    complex(single(L * R)), [], 3
    diag([1 1e-10]), [], 2
    single(diag([1 1e-10])), [], 1
    big, [], 120
    big(:, 1:40) * big(1:40, :), [], 40
    ones(1e5, 3), [], 1
    [], [], 0
    zeros(0, 3), [], 0
    single([]), [], 0
};
check_table('rank', default, @(A, t) rank(A));
D = diag([4 2 1 0.5 0]);
given = {
    D, 0.5, 3
    D, 0, 4
    D, -1, 5
    D, NaN, 0
    D, true, 2
    D, int8(2), 1
    D, 2 + 0i, 1
    D, single(0.25), 4
    D, sparse(3), 1
};
check_table('rank with tolerance', given, @rank);
disp(strjoin({class(rank(single(eye(2)))), class(rank(complex(eye(2)))), class(rank(single([]))), class(rank(1i))}, ' '))

[E, p] = rref([0 1 2; 0 2 4; 1 0 0]);
disp([mat2str(E) ' ' class(p) ' ' mat2str(p)])
[E, p] = rref([1 2 3; 2 4 6]);
disp([mat2str(E) ' ' mat2str(p)])
disp(mat2str(rref([1 2; 3 4])))
[E, p] = rref(zeros(2, 3));
disp([mat2str(E) ' ' class(p) ' ' mat2str(size(p))])
[E, p] = rref(zeros(0, 3), 1);
disp([mat2str(size(E)) ' ' mat2str(size(p))])
% the pivot is the largest magnitude from the pivot row down, the upper row on ties
[E, p] = rref([1 2; -3 1; 3 5]);
disp([mat2str(p) ' ' mat2str(max(max(abs(E - [1 0; 0 1; 0 0]))) < 1e-15)])
% a rank-3 matrix: three pivots, the identity in the pivot columns, a zero last row
[E, p] = rref(L * R);
disp([mat2str(p) ' ' mat2str(max(max(abs(E(1:3, p) - eye(3)))) < 1e-14) ' ' mat2str(all(abs(E(4, :)) < 1e-14))])
% single rounding noise is no pivot; a given tolerance zeroes what lies below it
[E, p] = rref(single([1 1/3; 3 1]));
disp([class(E) ' ' mat2str(p)])
disp(mat2str(rref([1 0.4; 0.3 1], 0.5)))
disp(mat2str(rref([1 2; 3 4], 'a')))
[E, p] = rref([1 1i; 1i -1]);
disp([mat2str(isreal(E)) ' ' mat2str(abs(E - [1 1i; 0 0]) < 1e-15) ' ' mat2str(p)])
% a NaN at the pivot position leaves the column without a pivot
disp(mat2str(rref([NaN 1; 1 1])))
% with a given tolerance more than two dimensions pass: the first page is reduced
E = rref(cat(3, [1 2; 3 4], [5 6; 7 8]), 1e-10);
disp(mat2str(E(:)'))

try, rank([1 NaN]), catch e, disp(e), end
try, rank([1 complex(0, Inf)]), catch e, disp(e), end
try, rank(ones(2), 'a'), catch e, disp(e), end
try, rank(ones(2), [1 2]), catch e, disp(e), end
try, rank(ones(2), 1i), catch e, disp(e), end
try, rank(ones(2), {1}), catch e, disp(e), end
try, rank(int32(eye(2))), catch e, disp(e), end
try, rank(true), catch e, disp(e), end
try, rank(sparse(eye(2))), catch e, disp(e), end
try, rank(ones(2, 2, 2)), catch e, disp(e), end
try, rank(), catch e, disp(e), end
try, rank(1, 2, 3), catch e, disp(e), end
try, [a, b] = rank(1), catch e, disp(e), end
try, rref(int32([1 2; 3 4])), catch e, disp(e), end
try, rref('ab'), catch e, disp(e), end
try, rref({1}), catch e, disp(e), end
try, rref(eye(2), [1 2]), catch e, disp(e), end
try, rref(eye(2), {1}), catch e, disp(e), end
try, rref(ones(2, 2, 2)), catch e, disp(e), end
try, rref(), catch e, disp(e), end
try, [a, b, c] = rref(1), catch e, disp(e), end
