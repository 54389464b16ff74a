% qr: shapes and residuals of each form, pivoting, NaN input, empty input, options and refusals.
A = [1 2; 3 4; 5 6];
[Q, R] = qr(A, 0);
disp(mat2str([size(Q) size(R)]))
disp(mat2str([max(max(abs(Q*R - A))) < 1e-12, max(max(abs(Q'*Q - eye(2)))) < 1e-12, R(2, 1) == 0]))
[Q, R] = qr(A);
disp(mat2str([size(Q) size(R)]))
disp(mat2str([max(max(abs(Q*R - A))) < 1e-12, all(R(2:3, 1) == 0), R(3, 2) == 0]))
W = [1 2 3; 4 5 7];
R = qr(W);
disp(mat2str([size(R) R(2, 1) == 0]))
[Q, R] = qr(W, 'econ');
disp(mat2str([size(Q) size(R)]))
[Q, R, P] = qr(A);
disp(mat2str([size(P) max(max(abs(Q*R - A*P))) < 1e-12]))
[Q, R, P] = qr(W, 'vector');
disp(mat2str([size(P) max(max(abs(Q*R - W(:, P)))) < 1e-12]))
[Q, R, P] = qr(A, 0);
disp(mat2str([size(Q) size(R) size(P)]))
[Q, R, P] = qr(A, 'econ', 'matrix');
disp(mat2str([size(Q) size(R) size(P)]))
[Q, R, P] = qr(single(A));
disp([class(Q) ' ' class(R) ' ' class(P)])
C = [1+1i 2; 3 4-2i; 0 1i];
[Q, R] = qr(C);
disp(mat2str(max(max(abs(Q*R - C))) < 1e-12))
[Q, R] = qr([1 NaN; 0 1; 2 2], 0);
disp(mat2str([size(Q) size(R) all(isnan([Q(:); R(:)]))]))
[Q, R, P] = qr(zeros(3, 0));
disp(mat2str(Q)), disp(mat2str([size(R) size(P)]))
[Q, R] = qr(zeros(0, 4), 'econ');
disp(mat2str([size(Q) size(R)]))
[Q, R, P] = qr(single(zeros(0, 2)), 'vector');
disp([class(P) ' ' mat2str(P)])
[Q, R] = qr(A, false);
disp(mat2str(size(Q)))
try, qr(ones(2), 'Econ'), catch e, disp(e), end
try, qr(ones(2), ''), catch e, disp(e), end
try, qr(ones(2), 1), catch e, disp(e), end
try, qr(ones(2), []), catch e, disp(e), end
try, qr(ones(2), 'econ', 'Vector'), catch e, disp(e), end
try, qr(ones(2), 0, 'vector'), catch e, disp(e), end
try, qr(int8(eye(2))), catch e, disp(e), end
try, qr('abc'), catch e, disp(e), end
try, qr(ones(2, 2, 2)), catch e, disp(e), end
try, qr(sparse(eye(2)), 0), catch e, disp(e), end
