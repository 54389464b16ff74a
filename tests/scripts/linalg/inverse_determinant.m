% det, inv and rcond: exact results, warnings, NaN, element types and refusals.
disp(mat2str(abs(det([1 -2 4; -5 2 0; 1 0 3]) + 32) < 1e-12))
disp(mat2str([det([1 2; 2 4]) det([0 1; 1 0]) det(zeros(0))]))
disp(class(det(single(zeros(0)))))
d = det(complex([2 0; 0 3]));
disp(class(d)), disp(mat2str(isreal(d)))
disp(mat2str(det(single([1e30 0; 0 1e30]))))
disp(mat2str(det([1 NaN; 0 1])))
try, det(int32(eye(2))), catch e, disp(e), end
try, det(ones(2, 3)), catch e, disp(e), end
try, det(ones(2, 2, 2)), catch e, disp(e), end
y = inv([1 2; 2 4]);
disp(mat2str(y))
disp(mat2str(inv([1 NaN; 0 1])))
X = [1 0 2; -1 5 0; 0 3 -9];
disp(mat2str(max(max(abs(inv(X)*X - eye(3)))) < 1e-12))
disp(class(inv(single(X))))
disp(mat2str(size(inv(zeros(0)))))
z = inv(complex(0));
disp(class(z)), disp(mat2str(z))
disp(mat2str(isnan(inv([Inf Inf; 1 1]))))
try, inv(sparse(eye(2))), catch e, disp(e), end
try, inv(int32(eye(2))), catch e, disp(e), end
try, inv('ab'), catch e, disp(e), end
try, inv(ones(2, 3)), catch e, disp(e), end
try, inv(cat(3, eye(2), eye(2))), catch e, disp(e), end
try, inv(eye(2), 1), catch e, disp(e), end
disp(mat2str([rcond(eye(3)) rcond([1 2; 2 4]) rcond([])]))
disp(mat2str(abs(rcond(diag([1 1e-10])) - 1e-10) < 1e-15))
disp(class(rcond(single(eye(2))))), disp(class(rcond(complex(eye(2)))))
disp(mat2str([rcond([1 NaN; 0 1]) rcond([1 Inf; 0 1])]))
try, rcond(ones(2, 3)), catch e, disp(e), end
try, rcond(cat(3, eye(2), zeros(2))), catch e, disp(e), end
try, rcond(zeros(0, 3)), catch e, disp(e), end
try, rcond(int32(eye(2))), catch e, disp(e), end
