% eig: values, the three call forms through their residuals, NaN input, pairs and refusals.
disp(mat2str(eig([2 0; 0 1])))
disp(mat2str(isreal(eig([0 1; -1 0]))))
disp(mat2str(size(eig([1 NaN; 0 1]))))
[V, D] = eig([1 NaN; 0 1]);
disp(mat2str(V)), disp(mat2str(D))
disp(class(eig(single([1 Inf; 0 1]))))
try, eig(int8([1 2; 3 4])), catch e, disp(e), end
try, eig(eye(2), 'balance'), catch e, disp(e), end
try, eig(eye(2), eye(3)), catch e, disp(e), end
try, eig(ones(2, 3)), catch e, disp(e), end
try, eig(ones(2, 2, 2)), catch e, disp(e), end
try, [a, b, c, d] = eig(eye(2)), catch e, disp(e), end
A = [4 1 2; 1 3 0; 2 0 5];
[V, D, W] = eig(A);
disp(mat2str([max(max(abs(A*V - V*D))) < 1e-12, isequal(V, W), D(1, 1) <= D(2, 2), D(2, 2) <= D(3, 3)]))
G = [0 2 1; -2 0 3; 1 1 1];
[V, D, W] = eig(G);
disp(mat2str([isreal(D), max(max(abs(G*V - V*D))) < 1e-12, max(max(abs(W'*G - D*W'))) < 1e-12]))
T = [1 2; 0 3];
[V, D] = eig(T);
disp(mat2str([isreal(V), isreal(D), max(max(abs(T*V - V*D))) < 1e-12]))
C = [1+2i 2; 3 4-1i];
[V, D] = eig(C);
disp(mat2str(max(max(abs(C*V - V*D))) < 1e-12))
H = [2 1i; -1i 3];
disp(mat2str(isreal(eig(H))))
B = [2 0 0; 0 1 0; 0 0 3];
[V, D] = eig(G, B);
disp(mat2str(max(max(abs(G*V - B*V*D))) < 1e-12))
[V, D, W] = eig(C, [1 1; 0 2]);
disp(mat2str([max(max(abs(C*V - [1 1; 0 2]*V*D))) < 1e-12, max(max(abs(W'*C - D*W'*[1 1; 0 2]))) < 1e-12]))
disp(mat2str(sort(eig([1 0; 0 2], [1 0; 0 0]))))
disp(mat2str(size(eig(G, B))))
disp(class(eig(single(eye(2)), complex(eye(2)))))
disp(class(eig(eye(2), single(eye(2)))))
disp(mat2str(size(eig(zeros(0)))))
disp(class(eig(single(zeros(0)))))
X = [4 1; 2 3]^0.5;
disp(mat2str(max(max(abs(X*X - [4 1; 2 3]))) < 1e-12))
% A power of an empty matrix by any exponent is that empty matrix, without a routine's complaint.
disp(mat2str(size([]^0.5))), disp(class(single(zeros(0))^-0.5)), disp(class(complex(zeros(0))^1.5))
