% Argument errors of the predicates: (builtin, arguments) rows, each message printed.
h = hobj();
rows = {
    'isequal',     {1}
    'isequaln',    {}
    'isequal',     {h, h}
    'isbanded',    {eye(3), -1, 0}
    'isbanded',    {eye(3), 1.5, 0}
    'isbanded',    {eye(3), 0, NaN}
    'isbanded',    {eye(3), 0, Inf}
    'isbanded',    {eye(3), [1 2], 0}
    'isbanded',    {eye(3), '1', 0}
    'isbanded',    {eye(3), 1i, 0}
    'isbanded',    {{1}, -1, 0}
    'isbanded',    {{1}, 1, 1}
    'isbanded',    {eye(3), 1}
    'isdiag',      {'ab'}
    'isdiag',      {"ab"}
    'istril',      {{}}
    'istriu',      {struct()}
    'isdiag',      {1, 1}
    'istril',      {}
    'issymmetric', {eye(2), 'Skew'}
    'issymmetric', {eye(2), 'skew '}
    'issymmetric', {eye(2), 's'}
    'issymmetric', {eye(2), ''}
    'issymmetric', {eye(2), ['skew';'skew']}
    'issymmetric', {eye(2), ["skew","skew"]}
    'ishermitian', {ones(2,3), 1}
    'issymmetric', {'ab'}
    'issymmetric', {true}
    'ishermitian', {sparse(true)}
    'issymmetric', {{1}, 'bad'}
    'issymmetric', {1, 'skew', 3}
    'issymmetric', {}
};
for k = 1:size(rows, 1)
    args = rows{k, 2};
    try
        feval(rows{k, 1}, args{:});
        fprintf('%s: no error\n', rows{k, 1});
    catch e
        fprintf('%s: %s\n', rows{k, 1}, e);
    end
end
% Only the pairs that are reached are compared: the third input already differs.
disp(isequal(1, 1, 2, h))
disp(isequal(h, 1))
try
    [a, b] = isequal(1, 1);
catch e
    disp(e)
end
try
    [a, b] = isdiag(1);
catch e
    disp(e)
end
