% orderfields: the new order and where each field came from.
s = struct('b', 1, 'a', 2);
[t, p] = orderfields(s)
abc = struct('a', 1, 'b', 2, 'c', 3);
cases = {
    'fieldnames(orderfields(struct(''a'', 1, ''B'', 2)))'
    'fieldnames(orderfields(struct(''b'', 1, ''ab'', 2, ''a'', 3)))'
    'fieldnames(orderfields(struct(''数据'', 1, ''z'', 2)))'
    'fieldnames(orderfields(abc, struct(''c'', 0, ''a'', 0, ''b'', 0)))'
    'orderfields(abc, struct(''c'', 0, ''a'', 0))'
    'fieldnames(orderfields(abc, {''b''; ''c''; ''a''}))'
    'fieldnames(orderfields(abc, ["c" "b" "a"]))'
    'orderfields(abc, {''a'', ''a'', ''b''})'
    'orderfields(abc, {''A'', ''b'', ''c''})'
    'orderfields(abc, {''a'', 1, ''c''})'
    'fieldnames(orderfields(abc, [3 1 2]))'
    'orderfields(abc, [1 1 2])'
    'orderfields(abc, [1 2])'
    'orderfields(abc, [0 1 2])'
    'orderfields(abc, [1.5 2 3])'
    'orderfields(abc, ''abc'')'
    'orderfields(abc, true)'
    'fieldnames(orderfields(struct(''k'', 1), "k"))'
    'orderfields(5)'
    'orderfields(abc, 1, 2)'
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
[~, p1] = orderfields(abc, abc)
[u, p2] = orderfields(abc, int32([3 1 2]));
class(p2), p2
[e0, p0] = orderfields(struct());
size(p0)
[e1, p3] = orderfields(struct(), []);
size(p3)
% Element values and the array's shape stay.
g = struct('y', {1, 2, 3; 4, 5, 6}, 'x', {'a', 'b', 'c'; 'd', 'e', 'f'});
h = orderfields(g);
size(h)
h(2, 3).y, h(2, 3).x
