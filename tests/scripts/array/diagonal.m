% diag: build and extract, offsets, empty shapes, classes, sparse and argument errors.
X = [1 2 3; 4 5 6; 7 8 9];
A = [1 2 3; 4 5 6];
check('scalar', diag(5), 5);
check('build k', diag(3, 4), [zeros(1, 4) 3; zeros(4, 5)]);
check('build -1', diag([1 2 3], -1), [0 0 0 0; 1 0 0 0; 0 2 0 0; 0 0 3 0]);
check('row = column', diag([1 2 3]), diag([1; 2; 3]));
check('extract', diag(X), [1; 5; 9]);
check('extract 1', diag(A, 1), [2; 6]);
check('extract 2', diag(A, 2), 3);
check('extract -1', diag(A, -1), 4);
check('outside', diag(A, 3), zeros(0, 1));
check('outside -', diag(A, -2), zeros(0, 1));
check('0x0', diag([]), []);
check('0x0 cell', diag({}), {});
check('0x0 bad k', diag([], 1.5), []);
check('1x0', diag(zeros(1, 0)), []);
check('1x0 k', diag(zeros(1, 0), 2), zeros(2));
check('0x1 k', diag(zeros(0, 1), -1), 0);
check('0x3', diag(zeros(0, 3)), zeros(0, 1));
check('3x0', diag(zeros(3, 0)), zeros(0, 1));
check('int8', diag(int8([1 2])), int8([1 0; 0 2]));
check('uint16', diag(uint16(X)), uint16([1; 5; 9]));
check('char', diag('ab'), ['a' 0; 0 'b']);
check('logical', diag([true false]), logical([1 0; 0 0]));
check('single', diag(single([1 2]), 1), single([0 1 0; 0 0 2; 0 0 0]));
check('complex', diag([1i 2]), [1i 0; 0 2]);
check('k int8', diag(X, int8(-2)), 7);
check('k true', diag(X, true), [2; 6]);
check('k sparse', diag(X, sparse(1)), [2; 6]);
V = X(:, [1 3]);
check('view', diag(V, -1), [4; 9]);
check('sparse build', diag(sparse([1 0 2])), sparse([1 0 0; 0 0 0; 0 0 2]));
check('sparse extract', diag(sparse(X), 1), sparse([2; 6]));
check('sparse none', diag(sparse(zeros(1, 3))), sparse(3, 3));
check('sparse nan', diag(sparse([NaN 1; 2 3])), sparse([NaN; 3]));
errors({'k fraction', @() diag(X, 1.5); 'k nan', @() diag(X, NaN); 'k empty', @() diag(X, []); ...
        'k vector', @() diag(X, [1 2]); 'k char', @() diag(X, 'a'); 'k complex', @() diag(X, 1i); ...
        '3-D', @() diag(ones(2, 2, 2)); 'cell', @() diag({1, 2}); 'cell bad k', @() diag({1, 2}, 1.5); ...
        'struct', @() diag(struct('a', 1)); 'string', @() diag("ab"); 'handle', @() diag(@sin); ...
        'none', @() diag(); 'too many', @() diag(1, 2, 3)});
try
  [a, b] = diag(X);
catch e
  disp(e)
end
