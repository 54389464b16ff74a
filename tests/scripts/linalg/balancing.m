% balance: permutation and scaling through B = T\A*T, the vectors S and P, and refusals.
A = [2 0 0; 1 3 4; 5 6 7];
[S, P, B] = balance(A);
disp(mat2str(P)), disp(mat2str(S))
[T, B2] = balance(A);
disp(mat2str([isequal(B, B2), max(max(abs(T\A*T - B))) < 1e-12]))
[S, P, B] = balance(A, 'noperm');
disp(mat2str(P))
% one isolated row and badly scaled rest: permutation and scaling together
M = [2 0 0 0; 1 1 100 10000; 3 0.01 1 100; 4 0.0001 0.01 1];
[T, B] = balance(M);
[S, P, B3] = balance(M);
disp(mat2str([max(max(abs(T\M*T - B))) < 1e-9, isequal(T(:, P), diag(S)), max(max(abs(B(P, P) - diag(1./S)*M*diag(S)))) < 1e-9]))
disp(mat2str(P))
[T, B] = balance(M, 'NoPe');
disp(mat2str([max(max(abs(T\M*T - B))) < 1e-9, isequal(T, diag(diag(T)))]))
[S, P, B] = balance(single(complex(M)));
disp([class(S) ' ' class(P) ' ' class(B)])
[S, P, B] = balance(zeros(0));
disp(mat2str([size(S) size(P) size(B)]))
try, balance([1 NaN; 0 1]), catch e, disp(e), end
try, balance([1 Inf; 0 1], 'noperm'), catch e, disp(e), end
try, balance(eye(2), 'x'), catch e, disp(e), end
try, balance(eye(2), ''), catch e, disp(e), end
try, balance(eye(2), 5), catch e, disp(e), end
try, balance(sparse(eye(2))), catch e, disp(e), end
try, balance(int32(eye(2))), catch e, disp(e), end
try, balance(ones(2, 3)), catch e, disp(e), end
