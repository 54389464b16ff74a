% isequal and isequaln over one table of (a, b, isequal, isequaln); each row is also tried with
% the operands swapped. Only rows that disagree are printed.
s1.a = 1; s1.b = 2;
s2.b = 2; s2.a = 1;
s3 = s2; s3.c = 3;
n1.x = {NaN}; n2.x = {NaN};
big = reshape(1:36, 6, 6);
sa(2).a = 1; sb(2).a = 1; sc(3).a = 1;
sn1(2).a = NaN; sn2(2).a = NaN;
rows = {
    [1 NaN],            [1 NaN],                0, 1
    [1 2 3],            int8([1 2 3]),          1, 1
    uint8(255),         int8(-1),               0, 0
    uint16(65535),      int8(-1),               0, 0
    int32(-1),          uint64(18446744073709551615), 0, 0
    int64(2^62),        uint64(2^62),           1, 1
    int64(9007199254740992) + 1, 9007199254740992, 1, 1
    int32(16777217),    single(16777216),       1, 1
    uint64(18446744073709551615), 2^64,         1, 1
    true,               uint8(1),               1, 1
    true,               int8(2),                0, 0
    'A',                65,                     1, 1
    'A',                int8(65),               1, 1
    0.1,                single(0.1),            0, 0
    0.1,                single(0.1)+0i, 1, 1
    1e300,              single(Inf)+0i, 1, 1
    5,                  5+0i,           1, 1
    int16(5),           5+1e-300i,      0, 0
    NaN,                NaN+0i,         0, 1
    NaN,                NaN+NaN*1i,       0, 0
    NaN+1i,     NaN+1i,         0, 1
    NaN+1i,     1+NaN*1i,         0, 0
    NaN+1i,     NaN+2i,         0, 0
    single(NaN),        NaN,                    0, 1
    NaN,                int8(0),                0, 0
    -0,                 0,                      1, 1
    Inf,                -Inf,                   0, 0
    zeros(0,3,'int8'),  zeros(0,3)+1i,    1, 1
    zeros(1,0),         zeros(0,1),             0, 0
    [1 2 3],            [1;2;3],                0, 0
    int16([1 2;3 4]),   [1 2;3 4],              1, 1
    int16([1 2;3 4]),   [1 3 2 4],              0, 0
    big(1:2:end,2:2:end), [7 19 31;9 21 33;11 23 35], 1, 1
    big(2,:),           [2 8 14 20 26 32],      1, 1
    'abc',              "abc",                  1, 1
    ['ab';'cd'],        "abcd",                 0, 0
    'abc',              ["abc","abc"],          0, 0
    '',                 "",                     1, 1
    {'a','bc'},         ["a","bc"],             1, 1
    {'a';'bc'},         ["a","bc"],             0, 0
    {'a',1},            ["a","1"],              0, 0
    ["a","b"],          ["a","b"],              1, 1
    ["a","b"],          ["a";"b"],              0, 0
    s1,                 s2,                     1, 1
    s1,                 s3,                     0, 0
    n1,                 n2,                     0, 1
    sa,                 sb,                     1, 1
    sa,                 sc,                     0, 0
    sn1,                sn2,                    0, 1
    struct(),           struct(),               1, 1
    s1,                 1,                      0, 0
    {NaN},              {NaN},                  0, 1
    {1,{2,{NaN}}},      {1,{2,{NaN}}},          0, 1
    {1,{2,{3}}},        {1,{2,{4}}},            0, 0
    {},                 cell(0,0),              1, 1
    {1,2},              {1;2},                  0, 0
    @sin,               @sin,                   1, 1
    @sin,               @cos,                   0, 0
    sparse([1 0;0 2]),  [1 0;0 2],              1, 1
    sparse([1 0;0 2]),  single([1 0;0 2]),      1, 1
    sparse([1 0;0 2]),  [1 0 0 2],              0, 0
    sparse([1 0;0 2]),  sparse([1 0;0 2]),      1, 1
    sparse([1 NaN]),    sparse([1 NaN]),        0, 1
    sparse([1 NaN]),    [1 NaN],                0, 1
    sparse(1),          {1},                    0, 0
    sparse(1),          "1",                    0, 0
    sparse(1),          sparse(true),           1, 1
    sparse(zeros(2,3)), sparse(zeros(3,2)),     0, 0
    sparse(zeros(0,3)), zeros(0,3),             1, 1
    sparse(0.1),        sparse(single(0.1)),    0, 0
    sparse([0 1]),      sparse([1 0]),          0, 0
    sparse([1 2;3 4]),  sparse([1 2;3 5]),      0, 0
    sparse(1+0i), 1,                    1, 1
};
for k = 1:size(rows, 1)
    a = rows{k, 1}; b = rows{k, 2};
    got = double([isequal(a, b), isequaln(a, b), isequal(b, a), isequaln(b, a)]);
    want = [rows{k, 3}, rows{k, 4}, rows{k, 3}, rows{k, 4}];
    if got(1) ~= want(1) || got(2) ~= want(2) || got(3) ~= want(3) || got(4) ~= want(4)
        fprintf('row %d: got %d %d %d %d\n', k, got(1), got(2), got(3), got(4));
    end
end
% Several inputs: the first against each further one.
disp([isequal([1 2 3], int8([1 2 3]), single([1 2 3])), isequal(1, 1, 2), isequaln(NaN, NaN, single(NaN))])
% A pair of deeply nested cells compares without exhausting the stack.
c = {}; d = {};
for k = 1:50000
    c = {c}; d = {d};
end
disp(isequal(c, d))
