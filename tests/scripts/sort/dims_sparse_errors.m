% Dimensions, trivial inputs, sparse arrays, the thread team and the refusals.
A = [3 1 2; 9 7 8];
[B, I] = sort(A)
[B, I] = sort(A, 2, 'descend')
[B, I] = sort(A, 3)
[B, I] = sort(reshape([4 2 3 1], 1, 1, 4))
X = reshape(24:-1:1, 3, 4, 2);
[B, I] = sort(X, 2)
[B, I] = sort(5)
[B, I] = sort(zeros(0, 3))
[B, I] = sort(zeros(0, 3), 5)
disp(sort(A, int8(2))); disp(sort(A, single(2))); disp(sort(A, 1e6));
disp(sort([3 1 2], 'D')); disp(sort([3 1 2], "desc")); disp(sort([3 1 2], 'comparisonmethod', 'ABS'));
disp(sort([3 NaN 1], 'MissingPlacement', 'first'));
s.a = 1; disp(sort(s));
% Sparse: the zeros are one block; B stays sparse, I is dense.
[B, I] = sort(sparse([0 -1 0 NaN 0]))
[B, I] = sort(sparse([0 -1 0 NaN 0]), 'descend')
[B, I] = sort(sparse([0 -1 0 NaN 0]), 'MissingPlacement', 'first')
[B, I] = sort(sparse([0 3; -2 0; 1 0]))
[B, I] = sort(sparse([0 3 -2; 1 0 0]), 2, 'descend')
[B, I] = sort(sparse([0 2i -1; 0 0 0]), 2)
[B, I] = sort(sparse([true false true]))
% 3 x 100000 is sorted by one thread, 3 x 100001 by the team: the same columns.
A = reshape(300000:-1:1, 3, 100000);
[B, I] = sort(A);
disp(B(1:6)); disp(I(1:3)); disp(B(299998:300000)); disp(I(299998:300000));
A = reshape(300003:-1:1, 3, 100001);
[B, I] = sort(A, 'descend');
disp(B(1:6)); disp(I(1:3)); disp(B(300001:300003)); disp(I(300001:300003));
% 100000 elements: one thread; 100001: the team.
[B, I] = sort(reshape(100000:-1:1, 10, 10000), 'descend');
disp(B(1, 1:3)); disp(I(10, 1:3)); disp(B(10, 10000));
[B, I] = sort(reshape(100001:-1:1, 11, 9091));
disp(B(1:3, 1)'); disp(I(1:3, 9091)'); disp(B(11, 9091));
A = reshape(100002:-1:1, 2, 50001);
[B, I] = sort(A, 2);
disp(B(1, 1:3)); disp(I(2, 1:3)); disp(B(2, 50001));
% Refusals.
cases = {'sort([1 2], 0)', 'sort([1 2], -1)', 'sort([1 2], 1.5)', 'sort([1 2], NaN)', 'sort([1 2], Inf)', ...
         'sort([1 2], -1e19)', 'sort([1 2], [1 2])', 'sort([1 2], [])', 'sort([1 2], ''xyz'')', ...
         'sort([1 2], true)', 'sort([1 2], 1+2i)', 'sort([1 2], 1, 2)', 'sort([1 2], '''')', ...
         'sort([1 2], ''xyz'', 1)', 'sort([1 2], 1, ''xyz'')', ...
         'sort([1 2], ''MissingPlacement'', ''first'', ''descend'')', ...
         'sort([1 2], ''MissingPlacement'', ''middle'')', 'sort({''b'', 1})', '[a, b, c] = sort(1)', ...
         'sort()', 'q(2).a = 1; sort(q)', 'sort(@sin, 1)'};
for k = 1:numel(cases)
  try
    eval(cases{k});
    disp('no error');
  catch err
    disp(err);
  end
end
