% The band and symmetry predicates over one table of (builtin, arguments, expected). Only rows
% that disagree are printed.
big = reshape(1:25, 5, 5); big = big + big';
tri = [1 2 0 0; 3 4 5 0; 0 6 7 8; 0 0 9 1];
rows = {
    'isdiag',      {[1 0 0;0 1 0]},            1
    'isdiag',      {[1 0;0 1;0 0]},            1
    'isdiag',      {[1 0;0 1;1 0]},            0
    'isdiag',      {zeros(2,2,2)},             0
    'isdiag',      {zeros(0,3,2)},             0
    'isdiag',      {zeros(0,3)},               1
    'isdiag',      {zeros(3,0,'int8')},        1
    'isdiag',      {NaN},                      1
    'isdiag',      {[1 0;1i 1]},               0
    'isdiag',      {[1 0;0 1]+0i},             1
    'isdiag',      {sparse([1 0;0 2])},        1
    'isdiag',      {sparse([1 0;3 2])},        0
    'isdiag',      {sparse(zeros(0,4))},       1
    'isdiag',      {true(1)},                  1
    'isdiag',      {logical([1 1;0 1])},       0
    'isdiag',      {uint8([3 0;0 0])},         1
    'istril',      {[0 0 1;0 0 0]},            0
    'istriu',      {[0 0 1;0 0 0]},            1
    'istriu',      {[1 2;NaN 3]},              0
    'istriu',      {[1 2;-0 3]},               1
    'istril',      {[1 0;2 3]},                1
    'istril',      {single([1 1;2 3])},        0
    'istril',      {sparse([1 0;2 3])},        1
    'istriu',      {sparse([1 0;2 3])},        0
    'istriu',      {int64([1 2 3;0 4 5])},     1
    'isbanded',    {[1 2 0;3 4 5;0 6 7], 1, 1}, 1
    'isbanded',    {tri, 1, 1},                1
    'isbanded',    {tri, 0, 1},                0
    'isbanded',    {tri, 1, 0},                0
    'isbanded',    {[1 0 0;0 1 0;1 0 1], 1, 0}, 0
    'isbanded',    {[1 0 0;0 1 0;1 0 1], 2, 0}, 1
    'isbanded',    {[1 0 0;0 1 0;1 0 1], 1e15, 0}, 1
    'isbanded',    {[1 0 1;0 1 0;0 0 1], 0, 1e15}, 1
    'isbanded',    {[1 0 1;0 1 0;0 0 1], 0, 1}, 0
    'isbanded',    {[1 0;1 1], true, false},   1
    'isbanded',    {sparse(tri), 1, 1},        1
    'isbanded',    {sparse(tri), 0, 1},        0
    'isbanded',    {int8(tri), uint8(1), int16(1)}, 1
    'issymmetric', {[1 Inf;Inf 2]},            1
    'issymmetric', {[0 5;-5 0], 'skew'},       1
    'issymmetric', {[0 5;-5 0], "skew"},       1
    'issymmetric', {[0 5;-5 0]},               0
    'issymmetric', {[1 2;2 1], 'nonskew'},     1
    'issymmetric', {[0 Inf;-Inf 0], 'skew'},   0
    'issymmetric', {[0 -0;0 0], 'skew'},       1
    'issymmetric', {[0 -0;0 0]},               1
    'issymmetric', {int8([0 -128;127 0]), 'skew'}, 0
    'issymmetric', {int8([0 5;-5 0]), 'skew'}, 1
    'issymmetric', {int32([0 -2147483648;-2147483648 0]), 'skew'}, 0
    'issymmetric', {uint32([0 1;4294967295 0]), 'skew'}, 0
    'issymmetric', {uint8([0 0;0 0]), 'skew'}, 1
    'issymmetric', {uint8([0 1;1 0]), 'skew'}, 0
    'issymmetric', {uint8([0 1;1 0])},         1
    'ishermitian', {[1,2+3i;2-3i,4]},          1
    'issymmetric', {[1,2+3i;2-3i,4]},          0
    'ishermitian', {[1i,2+3i;-2+3i,0], 'skew'}, 1
    'issymmetric', {[0,1+2i;-1-2i,0], 'skew'}, 1
    'ishermitian', {[1i,0;0,0], 'skew'},       1
    'issymmetric', {[1i,0;0,0], 'skew'},       0
    'ishermitian', {1i},                       0
    'ishermitian', {2+0i},                     1
    'ishermitian', {[1 2;2 1]},                1
    'issymmetric', {ones(2,3)},                0
    'issymmetric', {zeros(0,3)},               0
    'issymmetric', {zeros(2,2,2)},             0
    'issymmetric', {zeros(0,0)},               1
    'issymmetric', {zeros(0,0), 'skew'},       1
    'issymmetric', {[1 NaN;NaN 1]},            0
    'issymmetric', {NaN},                      0
    'issymmetric', {single([1 2;2 1])},        1
    'issymmetric', {big},                      1
    'issymmetric', {big(1:2:end,1:2:end)},     1
    'issymmetric', {big(1:2:end,2:2:end)},     0
    'issymmetric', {big(2:4,2:4)},             1
    'issymmetric', {sparse(big)},              1
    'issymmetric', {sparse([1 2;3 1])},        0
    'issymmetric', {sparse([0 5;-5 0]), 'skew'}, 1
    'ishermitian', {sparse([1,2+3i;2-3i,4])},  1
    'issymmetric', {sparse([1,2+3i;2-3i,4])},  0
    'issymmetric', {sparse([1 NaN;NaN 1])},    0
    'issymmetric', {sparse(zeros(0,0))},       1
};
for k = 1:size(rows, 1)
    args = rows{k, 2};
    got = double(feval(rows{k, 1}, args{:}));
    if got ~= rows{k, 3}
        fprintf('row %d (%s): got %d\n', k, rows{k, 1}, got);
    end
end
disp('structure predicates checked')
