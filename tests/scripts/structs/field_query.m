% getfield, isfield, fieldnames and rmfield: what each call gives or the message it raises.
s = struct('a', 1, 'b', struct('c', [10 20; 30 40]));
arr = struct('x', {1, 2, 3});
cases = {
    'getfield(s, ''a'')'
    'getfield(s, ''nope'')'
    'getfield(s, ''b'', ''c'')'
    'getfield(s, ''b'', ''c'', {2, 1})'
    'getfield(arr, {2}, ''x'')'
    'getfield(s, ''a'', ''b'')'
    'getfield(s, ''b'', ''nope'')'
    'getfield(s, ''a'', 5)'
    'getfield(s, {1})'
    'getfield(5, ''a'')'
    'getfield(s)'
    'getfield(struct(''a'', {}), ''a'', ''b'')'
    'isfield(s, ''a'')'
    'isfield(s, ''z'')'
    'isfield(s, {''a'', 5, ''b''})'
    'isfield(s, {})'
    'isfield(struct(''a'', 1), {''a'', 5, ''b''})'
    'isfield(s, ["a" "x"])'
    'isfield(s, {''a''; ''b''; ''c''})'
    'isfield(5, ''a'')'
    'isfield(5, 7)'
    'isfield(s, 7)'
    'isfield(s, [''ab''; ''cd''])'
    'isfield(s)'
    'fieldnames(s)'
    'size(fieldnames(struct()))'
    'fieldnames(s, ''-full'')'
    'fieldnames(s, ''-FULL'')'
    'fieldnames(s, 5)'
    'fieldnames(5)'
    'fieldnames({})'
    'fieldnames(rmfield(s, ''a''))'
    'fieldnames(rmfield(s, "b"))'
    'fieldnames(rmfield(s, {}))'
    'size(fieldnames(rmfield(s, {''a'', ''b''})))'
    'rmfield(s, {''a'', ''a''})'
    'rmfield(s, ''zz'')'
    'rmfield(s, ["a" "b"])'
    'rmfield(s, 5)'
    'rmfield(5, ''a'')'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
% A field of a struct array is a comma-separated list; of an empty array an empty one.
c = {getfield(arr, 'x')}
c = {getfield(struct('a', {}), 'a')};
size(c)
% rmfield works on a copy and keeps the other elements' values.
m = struct('a', {1, 2}, 'b', {3, 4});
n = rmfield(m, 'a');
m(2).a, n(2).b
% A value read out is a copy: changing it leaves the struct alone.
v = getfield(s, 'b');
v.c = 0;
s.b.c(1, 2)
