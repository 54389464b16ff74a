% qz and ordqz: residuals of the decomposition and of the reordering, modes, types and refusals.
A = [1 2 3; 4 5 6; 7 8 10]; B = [2 1 0; 1 3 1; 0 1 4];
[AA, BB, Q, Z, V, W] = qz(A, B);
disp(mat2str([isreal(AA), max(max(abs(Q*A*Z - AA))) < 1e-12, max(max(abs(Q*B*Z - BB))) < 1e-12]))
disp(mat2str([AA(2, 1) == 0, AA(3, 2) == 0, BB(3, 1) == 0]))
e = diag(AA) ./ diag(BB);
disp(mat2str(max(max(abs(A*V - B*V*diag(e)))) < 1e-10))
disp(mat2str(max(max(abs(W'*A - diag(e)*W'*B))) < 1e-10))
[AA, BB] = qz([1 2; 3 4], eye(2));
disp(mat2str([isreal(AA) isreal(BB)]))
[AA, BB, Q, Z] = qz([1 2; 3 4], eye(2), 'real');
disp(mat2str([isreal(AA) isreal(Q)]))
R = [0 -2 1; 2 0 1; 0 0 3];
[AA, BB, Q, Z] = qz(R, eye(3), 'r');
disp(mat2str([max(max(abs(Q*R*Z - AA))) < 1e-12, AA(2, 1) ~= 0]))
[AA, BB, Q, Z] = qz([1 2; 3 4]*1i, eye(2), 'real');
disp(mat2str(isreal(AA)))
disp(class(qz(eye(2), single(eye(2)))))
disp(class(qz(eye(2), single(eye(2)), 'real')))
[AA, BB, Q, Z, V, W] = qz(zeros(0), zeros(0));
disp(mat2str([size(AA) size(W)]))
try, qz(eye(2), eye(3)), catch e, disp(e), end
try, qz(int32(eye(2)), eye(2)), catch e, disp(e), end
try, qz([1 NaN; 0 1], eye(2)), catch e, disp(e), end
try, qz(eye(2), [Inf 0; 0 1], 'real'), catch e, disp(e), end
try, qz(eye(2), eye(2), 'x'), catch e, disp(e), end
% reordering: the chosen eigenvalues lead, the factorization still holds
[AA, BB, Q, Z] = qz(A, B, 'real');
[AAS, BBS, QS, ZS] = ordqz(AA, BB, Q, Z, 'udi');
disp(mat2str([max(max(abs(QS*A*ZS - AAS))) < 1e-12, max(max(abs(QS*B*ZS - BBS))) < 1e-12]))
s = abs(diag(AAS) ./ diag(BBS));
disp(mat2str([s(1) < 1, s(2) < 1, s(3) > 1]))
[AAS, BBS] = ordqz(AA, BB, Q, Z, [1 2 3]);
t = diag(AAS) ./ diag(BBS); u = diag(AA) ./ diag(BB);
disp(mat2str(abs(t - u([3 2 1])) < 1e-10))
[AAS, BBS] = ordqz(AA, BB, Q, Z, [1 1 1]);
disp(mat2str(isequal(AAS, AA)))
[AAS, BBS] = ordqz(AA, BB, Q, Z, logical([0 0 1]));
disp(mat2str(abs(AAS(1, 1) / BBS(1, 1) - u(3)) < 1e-10))
[AA, BB, Q, Z] = qz(A, B);
[AAS, BBS, QS, ZS] = ordqz(AA, BB, Q, Z, 'LHP');
disp(mat2str([max(max(abs(QS*A*ZS - AAS))) < 1e-12, real(AAS(1, 1) / BBS(1, 1)) < 0]))
[AAS, BBS, QS] = ordqz(AA, BB, Q, Z, "Udo");
disp(mat2str(size(QS)))
try, ordqz(eye(2), eye(2), eye(2), eye(2), 'left'), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(2), eye(2), ''), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(2), eye(2), true(2)), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(2), eye(2), 1i), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(2), eye(2), [1 2 3]), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(2), eye(2), [1 1.5]), catch e, disp(e), end
try, ordqz([1 0; 1i 1], eye(2), eye(2), eye(2), 'lhp'), catch e, disp(e), end
try, ordqz(eye(2), eye(2), eye(3), eye(2), 'lhp'), catch e, disp(e), end
try, ordqz(int8(eye(2)), eye(2), eye(2), eye(2), 'lhp'), catch e, disp(e), end
