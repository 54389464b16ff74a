% svd: values, shapes of the full and economy forms through their residuals, options and refusals.
disp(mat2str(svd([3 0; 0 4])))
[U, S, V] = svd(ones(3, 2));
disp(mat2str([size(U) size(S) size(V)]))
disp(mat2str(max(max(abs(U*S*V' - ones(3, 2)))) < 1e-12))
[U, S, V] = svd(ones(3, 2), 'econ');
disp(mat2str([size(U) size(S) size(V)]))
[U, S, V] = svd(ones(2, 3), 0);
disp(mat2str([size(U) size(S) size(V)]))
[U, S, V] = svd(ones(3, 2), 0);
disp(mat2str([size(U) size(S) size(V)]))
disp(mat2str(size(svd(ones(3, 2), 'matrix'))))
[U, S, V] = svd(ones(3, 2), 'vector');
disp(mat2str(size(S)))
% both LAPACK routes: 100 x 100 and 150 x 120, complex and single
A = reshape(mod(1:10000, 17), 100, 100) + eye(100);
[U, S, V] = svd(A);
disp(mat2str(max(max(abs(U*S*V' - A))) < 1e-10))
A = reshape(mod(1:18000, 13), 150, 120) + 1i*eye(150, 120);
[U, S] = svd(A);
[U3, S3, V3] = svd(A);
disp(mat2str([isreal(S), max(max(abs(U3*S3*V3' - A))) < 1e-10, max(max(abs(S - S3))) < 1e-10]))
[U, S, V] = svd(single([1 2; 3 4]));
disp([class(U) ' ' class(S) ' ' class(V)])
disp(mat2str(svd([1 NaN])))
[U, S, V] = svd([1 Inf; 0 1]);
disp(mat2str(all(isnan([U(:); V(:)]))))
disp(mat2str(size(svd(zeros(0, 3)))))
[U, S, V] = svd(zeros(0, 3));
disp(mat2str([size(U) size(S)])), disp(mat2str(V))
[U, S, V] = svd(zeros(0, 3), 'econ');
disp(mat2str([size(U) size(S) size(V)]))
disp(mat2str(svd([3 0; 0 4], 'E')))
try, svd(ones(2), 'vector', 'matrix'), catch e, disp(e), end
try, svd(ones(2), 1), catch e, disp(e), end
try, svd(ones(2), 0.5), catch e, disp(e), end
try, svd(ones(2), 0, 'econ'), catch e, disp(e), end
try, svd(ones(2), 'econ', 'econ'), catch e, disp(e), end
try, svd(ones(2), 'foo'), catch e, disp(e), end
try, svd(ones(2), 'econ', 0), catch e, disp(e), end
try, svd(ones(2), ''), catch e, disp(e), end
try, svd(int32(eye(2))), catch e, disp(e), end
try, svd(ones(2, 2, 2)), catch e, disp(e), end
try, svd(1, 2, 3, 4), catch e, disp(e), end
