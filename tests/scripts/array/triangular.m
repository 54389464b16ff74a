% tril and triu: offsets, clamping, classes, sparse inputs and argument errors.
X = [1 2 3; 4 5 6; 7 8 9];
check('tril', tril(X), [1 0 0; 4 5 0; 7 8 9]);
check('tril 1', tril(X, 1), [1 2 0; 4 5 6; 7 8 9]);
check('tril -1', tril(X, -1), [0 0 0; 4 0 0; 7 8 0]);
check('triu', triu(X), [1 2 3; 0 5 6; 0 0 9]);
check('triu 1', triu(X, 1), [0 2 3; 0 0 6; 0 0 0]);
check('triu -1', triu(X, -1), [1 2 3; 4 5 6; 0 8 9]);
check('tril huge', tril(X, 1e9), X);
check('triu huge', triu(X, 1e9), zeros(3));
check('tril -huge', tril(X, -1e9), zeros(3));
check('triu -huge', triu(X, -1e18), X);
check('tril int64 max', tril(X, intmax('int64')), X);
check('triu int64 min', triu(X, intmin('int64')), X);
R = [1 2 3 4; 5 6 7 8];
check('tril rect', tril(R, 1), [1 2 0 0; 5 6 7 0]);
check('triu rect', triu(R, 3), [0 0 0 4; 0 0 0 0]);
check('scalar', tril(5, -1), 0);
check('scalar kept', tril(5), 5);
check('triu scalar', triu(5, 1), 0);
check('empty', tril(zeros(0, 3)), zeros(0, 3));
check('empty 2', triu(zeros(4, 0), 2), zeros(4, 0));
check('int8', tril(int8(X)), int8([1 0 0; 4 5 0; 7 8 9]));
check('uint64', triu(uint64(X), 1), uint64([0 2 3; 0 0 6; 0 0 0]));
check('char', tril('abc'), ['a' 0 0]);
check('logical', triu(true(2)), logical([1 1; 0 1]));
check('single', tril(single(X), -2), single([0 0 0; 0 0 0; 7 0 0]));
check('complex', triu([1i 2; 3 4i]), [1i 2; 0 4i]);
check('k int8', tril(X, int8(1)), tril(X, 1));
check('k logical', tril(X, true), tril(X, 1));
check('k 2.0', tril(X, 2.0), tril(X, 2));
check('nan kept', tril([NaN -0; 1 2]), [NaN 0; 1 2]);
V = X(1:2, [1 3]);
check('view', tril(V), [1 0; 4 6]);
S = sparse([1 0 2; 0 3 0; 4 0 5]);
S(2, 1) = 7;
check('sparse tril', tril(S), sparse([1 0 0; 7 3 0; 4 0 5]));
check('sparse triu 1', triu(S, 1), sparse([0 0 2; 0 0 0; 0 0 0]));
check('sparse logical', tril(sparse(true(2))), sparse(logical([1 0; 1 1])));
errors({'k fraction', @() tril(X, 1.5); 'k nan', @() triu(X, NaN); 'k vector', @() tril(X, [1 2]); ...
        'k char', @() tril(X, 'a'); 'k complex', @() tril(X, 1i); '3-D', @() tril(ones(2, 2, 2)); ...
        'cell', @() tril({1}); 'struct', @() triu(struct('a', 1)); 'string', @() tril(["a" "b"]); ...
        'string bad k', @() tril(["a" "b"], 1.5); 'too many', @() tril(X, 1, 2); 'none', @() tril()});
try
  [a, b] = tril(X);
catch e
  disp(e)
end
