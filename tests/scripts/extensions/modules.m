% The first extension modules, found on the default search path and called as functions.
disp(accum_naive([1; 2; 2; 5], [1; 2; 3; 4], 3)')
disp(size(accum_naive([1; 2], [1; 1], 3.5)))
disp(accum_naive([0; -1; 2.7], [1; 1; 1], 3)')
disp(accum_naive([3; 3], [1; 1], 3.5)')
disp(size(accum_naive([1; 2], [1; 1], -0.5)))
% A subscript row contributes only its first element.
disp(accum_naive([1 2 3], [5 6 7], 3)')
% Values with one subscript add in input order.
disp(accum_naive([1; 1; 1], [1e16; 1; 1], 1) - 1e16)
accum_naive(2, 4, 2)

x = tridiag_solve_ext([1; 1], [2; 2; 2], [3; 4; 3], 3);
disp(max(abs(x - [1; 1; 1])) < 1e-12)
b = [3; 4; 3]; e = [1; 1]; d = [2; 2; 2];
x = tridiag_solve_ext(e, d, b, 3); disp(b'), disp(e'), disp(d')
% Elements after N stay as they are in the copy.
x = tridiag_solve_ext([1; 1], [2; 2; 2], [3; 4; 3], 2); disp(x(3))
disp(tridiag_solve_ext([], 4, 8, 1))

c = [3; 1; 2]; o = [0; 0; 0];
ev = tridiag_eig_ext(c, o, 1, 3);
disp(max(abs(ev - [1; 2; 3])) < 1e-12)
disp(c')
ev = tridiag_eig_ext([2; 2; 2], [0; 1; 1], 1, 3);
disp(max(abs(ev - [2 - sqrt(2); 2; 2 + sqrt(2)])) < 1e-12)
% b(1) plays no part; m1 = m2 gives one eigenvalue; a larger tolerance stops sooner.
ev2 = tridiag_eig_ext([2; 2; 2], [100; 1; 1], 2, 2);
disp(abs(ev2 - 2) < 1e-12)
ev3 = tridiag_eig_ext([2; 2; 2], [0; 1; 1], 3, 3, 0.1);
disp([abs(ev3 - (2 + sqrt(2))) < 0.1, abs(ev3 - (2 + sqrt(2))) > 1e-12])
disp(size(tridiag_eig_ext([1; 2], [0; 0], 2, 1)))

try, [p, q] = accum_naive(1, 1, 1), catch err, disp(err), end
try, accum_naive(1, 1, -2), catch err, disp(err), end
try, accum_naive(1, 1, NaN), catch err, disp(err), end
try, accum_naive(int8(1), 1, 2), catch err, disp(err), end
try, accum_naive([1; 2], 1, 2), catch err, disp(err), end
try, accum_naive(1, 1), catch err, disp(err), end
try, tridiag_solve_ext([1; 1], [2; 2], [3; 4; 3], 3), catch err, disp(err), end
try, tridiag_eig_ext([1; 2], [0; 0], 1, 3), catch err, disp(err), end
