% cellfun, arrayfun and structfun: each call with what it gives or the message it raises.
cases = {
    'cellfun(@(x) x*2, {1, 2}, ''uniformoutput'', false)'
    'cellfun(@plus, {1, 2}, {10, 20})'
    'cellfun(@(x) x, {})'
    'class(cellfun(@(x) x, {}, ''UniformOutput'', false))'
    'size(cellfun(@(x) x, cell(0, 3)))'
    'cellfun(@(x) {x}, {5, ''a''})'
    'cellfun(@(x) int8(x), {1, 2; 3, 4})'
    'cellfun(@(x) x > 1, {1, 2})'
    'cellfun(@(x) struct(''a'', x), {1, 2})'
    'cellfun(@(x) [x x], {1, 2}, ''UniformOutput'', false)'
    'cellfun(@(x) x, {1, 2}, {1; 2})'
    'cellfun(@(x) x, {int8(1), 2})'
    'cellfun(@(x) [x x], {1})'
    'cellfun(@(x) sparse(x), {1})'
    'cellfun(@(x) str2func(''sin''), {1})'
    'cellfun(@(x) x, 5)'
    'cellfun(@(x) x, ''UniformOutput'', false)'
    'cellfun(@(x) x, {1}, ''Uniform'')'
    'cellfun(5, {1})'
    'cellfun([''ab''; ''cd''], {1})'
    'cellfun(@(x) x)'
    'cellfun(''length'', {zeros(3,5), [], @sin})'
    'cellfun("length", {1:4})'
    'cellfun(''isempty'', {[], ''a'', {}, struct([])})'
    'cellfun(''ndims'', {ones(2,2,2), @sin})'
    'cellfun(''isreal'', {1, 1i, ''a'', {1}})'
    'cellfun(''islogical'', {true, 1})'
    'cellfun(''prodofsize'', {ones(2,3), {}})'
    'sprintf(''%.0f'', cellfun(''prodofsize'', {sparse(65536, 65536)}))'
    'cellfun(''isEmpty'', {1})'
    'cellfun('''', {1})'
    'cellfun(''isempty'', 5)'
    'cellfun(''isempty'', {1}, ''UniformOutput'', false)'
    'arrayfun(@(x) x^2, [1 2 3])'
    'arrayfun(@(x) x^2, [1 2 3], ''UniformOutput'', false)'
    'arrayfun(@(x) x^2, [1 2 3], ''U'', false)'
    'arrayfun(@(x,y) x+y, [1 2], [10 20])'
    'arrayfun(@(x,y) x+y, [1 2], [1; 2])'
    'arrayfun(@(c) class(c), {1, ''a''}, ''UniformOutput'', false)'
    'arrayfun(@(c, x) c{1} + x, {1, 2}, int8([10 20]))'
    'arrayfun(@(x) double(x), ''ab'')'
    'arrayfun(@(s) s + "!", ["a" "b"], ''UniformOutput'', false)'
    'arrayfun(@(s) s.a, struct(''a'', {1, 2}))'
    'arrayfun(@(x) x, 1, sparse(1))'
    'arrayfun(@(x) full(x), sparse([1 0 2]))'
    'arrayfun(@(x) x, [])'
    'class(arrayfun(@(x) x, zeros(0, 3), ''UniformOutput'', false))'
    'arrayfun(@(x) x, 1, ''UniformOutput'', [true false])'
    'arrayfun(@(x) x, 1, '''', true)'
    'arrayfun(@(x, y, z) x + y + z, 1, ''x'', 1)'
    'arrayfun(''sin'', 1)'
    'arrayfun(@(x) x, ''UniformOutput'', false)'
    'arrayfun(@(x) x, 1, 2)'
    'structfun(@(x) 2*x, struct(''a'', 1, ''b'', 2))'
    'structfun(@(x) 2*x, struct(''a'', 1, ''b'', 2), ''UniformOutput'', false)'
    'structfun(@(x) [x x], struct(''a'', 1, ''b'', 2), ''UniformOutput'', false)'
    'structfun(@(x) [x x], struct(''a'', 1, ''b'', 2))'
    'size(structfun(@(x) x, struct()))'
    'structfun(@(x) x, struct(), ''UniformOutput'', false)'
    'structfun(@(x) x, struct(''a'', {1, 2}))'
    'structfun(5, struct(''a'', 1))'
    'structfun(@(x) x, 5)'
    'structfun(@(x) x, struct(''a'', 1), ''Bad'', 1)'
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
% Elements of a row taken out of a matrix, in their order.
m = magic(3);
disp(arrayfun(@(x) x, m(2, :)))
% Calls run in linear order; as a statement the marker reaches each call, so nothing is returned.
cellfun(@(x) fprintf('%d ', x), {1, 3; 2, 4});
fprintf('\n');
arrayfun(@(x) fprintf('%d ', x), [1 3; 2 4]);
fprintf('\n');
structfun(@(x) fprintf('%d ', x), struct('b', 1, 'a', 2));
fprintf('\n');
% A function that returns nothing gives no output at all.
cellfun(@disp, {7})
% A function that changes its argument changes its own copy only.
c = {struct('b', 1)};
r = cellfun(@setb, c);
disp([r c{1}.b])
s = struct('b', {1, 5});
r = arrayfun(@setb, s);
disp([r s.b])
t.x = struct('b', 1);
r = structfun(@setb, t);
disp([r t.x.b])
% Struct results with the same fields in another order are joined; other fields are refused.
r = cellfun(@(x) x, {struct('a', 1, 'b', 2), struct('b', 3, 'a', 4)});
disp(fieldnames(r)')
disp([r.a])
try
    cellfun(@(x) x, {struct('a', 1), struct('c', 1)});
catch e
    disp(e)
end
% As statements a call may give no result: none at first but one later is refused; a missing
% later result leaves the element as the first result's type fills it.
try
    cellfun(@(x) maybe(x), {0, 1})
catch e
    disp(e)
end
try
    structfun(@(x) maybe(x), struct('a', 0, 'b', 1))
catch e
    disp(e)
end
cellfun(@(x) maybe(x), {1, 0, 2})
arrayfun(@(x) maybe(x), int8([3 0]))
cellfun(@(x) maybe(x), {0, 1, 0}, 'UniformOutput', false)
structfun(@(x) maybe(x), struct('a', 0, 'b', 1), 'UniformOutput', false)
