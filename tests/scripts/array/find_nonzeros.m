% find: shapes of the results, limits and directions, subscripts and values, classes, sparse.
check('row', find([0 5 0 7]), [2 4]);
check('column', find([0; 5; 0; 7]), [2; 4]);
check('matrix', find([2 8 0; 0 3 9; 0 0 1]), [1; 4; 5; 8; 9]);
check('zero', find(0), zeros(0, 0));
check('empty', find([]), zeros(0, 0));
check('one', find(5), 1);
check('1x0', find(zeros(1, 0)), zeros(1, 0));
check('zero row', find([0 0 0]), zeros(1, 0));
check('0x3', find(zeros(0, 3)), zeros(0, 1));
check('zero 3x3', find(zeros(3)), zeros(0, 1));
check('limit 0 scalar', find(5, 0), zeros(0, 0));
check('last 2', find([1 0 1 1], 2, 'last'), [3 4]);
check('first 2', find([1 0 1 1], 2), [1 3]);
check('first 2 named', find([1 0 1 1], 2, 'first'), [1 3]);
check('limit 10', find([1 0 1 1], 10), [1 3 4]);
check('limit 0', find([1 0 1 1], 0), zeros(1, 0));
check('limit true', find([0 1 1], true), 2);
check('last string', find([1 1 0], 1, "last"), 2);
check('nan and -0', find([NaN -0 1]), [1 3]);
check('complex', find([0 1i 0]), 2);
check('char', find(['a' 0 'b']), [1 3]);
check('int16', find(int16([0 -3])), 2);
[r, c] = find([0 2; 3 0]);
check('r', r, [2; 1]);
check('c', c, [1; 2]);
[r, c, v] = find([0 2; 3 0]);
check('v', v, [3; 2]);
[r, c, v] = find(int16([0 2; 3 0]));
check('v int16', v, int16([3; 2]));
[r, c, v] = find([NaN 0 4]);
check('r row', r, [1 1]);
check('c row', c, [1 3]);
check('v nan', v, [NaN 4]);
[r, c, v] = find(logical([1 0; 1 1]), 2, 'last');
check('logical r', r, [2; 2]);
check('logical c', c, [1; 2]);
check('logical v', v, logical([1; 1]));
Z = zeros(2, 3, 2);
Z(2, 3, 2) = 1;
check('3-D k', find(Z), 12);
[r, c] = find(Z);
check('3-D r', r, 2);
check('3-D c', c, 6);
check('1x3x2 rows', find(ones(1, 3, 2)), 1:6);
S = sparse([0 2 0; 3 0 4]);
check('sparse', find(S), [2; 3; 6]);
[r, c, v] = find(S, 2, 'last');
check('sparse r', r, [1; 2]);
check('sparse c', c, [2; 3]);
check('sparse v', v, [2; 4]);
[~, ~, v] = find(sparse(logical([0 1])));
check('sparse logical v', v, true);
check('sparse 1x1 empty', find(sparse(1, 1)), zeros(0, 0));
X = [1 0 1];
errors({'n negative', @() find(X, -1); 'n fraction', @() find(X, 1.5); 'n nan', @() find(X, NaN); ...
        'n inf', @() find(X, Inf); 'n empty', @() find(X, []); 'n vector', @() find(X, [1 2]); ...
        'n char', @() find(X, '2'); 'Last', @() find(X, 1, 'Last'); 'empty dir', @() find(X, 1, ''); ...
        'dir number', @() find(X, 1, 3); 'cell', @() find({1}); 'string', @() find("a"); ...
        'cell first', @() find({1}, -1); 'n first', @() find(X, -1, 'middle'); ...
        'none', @() find(); 'too many', @() find(X, 1, 'first', 2)});
try
  [a, b, c, d] = find(X);
catch e
  disp(e)
end
