% What ans holds after each statement form: calls of a module, a builtin and a user function.

% Each statement runs with ans set to a marker before it.
ans = 'marker';
accum_naive(1, 2, 1);
fprintf('%-34s -> %s %s\n', 'accum_naive(1, 2, 1);', class(ans), mat2str(ans));
ans = 'marker';
accum_naive([1; 2], [3; 4], 2);
fprintf('%-34s -> %s %s\n', 'accum_naive([1; 2], [3; 4], 2);', class(ans), mat2str(ans));
ans = 'marker';
max(3, [], 1);
fprintf('%-34s -> %s %s\n', 'max(3, [], 1);', class(ans), mat2str(ans));
ans = 'marker';
numel([1 2 3]);
fprintf('%-34s -> %s %s\n', 'numel([1 2 3]);', class(ans), mat2str(ans));
ans = 'marker';
size(ones(2, 3));
fprintf('%-34s -> %s %s\n', 'size(ones(2, 3));', class(ans), mat2str(ans));
ans = 'marker';
twice(4);
fprintf('%-34s -> %s %s\n', 'twice(4);', class(ans), mat2str(ans));
ans = 'marker';
nothing_out(4);
fprintf('%-34s -> %s %s\n', 'nothing_out(4);', class(ans), mat2str(ans));
ans = 'marker';
maybe_out(0);
fprintf('%-34s -> %s %s\n', 'maybe_out(0);', class(ans), mat2str(ans));
ans = 'marker';
maybe_out(5);
fprintf('%-34s -> %s %s\n', 'maybe_out(5);', class(ans), mat2str(ans));
ans = 'marker';
out_count();
fprintf('%-34s -> %s %s\n', 'out_count();', class(ans), mat2str(ans));
ans = 'marker';
disp x
fprintf('%-34s -> %s %s\n', 'disp x', class(ans), mat2str(ans));
ans = 'marker';
numel abc;
fprintf('%-34s -> %s %s\n', 'numel abc;', class(ans), mat2str(ans));
ans = 'marker';
y = max(8, [], 1);
fprintf('%-34s -> %s %s\n', 'y = max(8, [], 1);', class(ans), mat2str(ans));
ans = 'marker';
y = twice(8);
fprintf('%-34s -> %s %s\n', 'y = twice(8);', class(ans), mat2str(ans));
ans = 'marker';
z = accum_naive(1, 8, 1);
fprintf('%-34s -> %s %s\n', 'z = accum_naive(1, 8, 1);', class(ans), mat2str(ans));
ans = 'marker';
y = out_count();
fprintf('%-34s -> %s %s\n', 'y = out_count();', class(ans), mat2str(ans));
ans = 'marker';
[p, q] = size(ones(2, 3));
fprintf('%-34s -> %s %s\n', '[p, q] = size(ones(2, 3));', class(ans), mat2str(ans));
ans = 'marker';
twice(2) + 1;
fprintf('%-34s -> %s %s\n', 'twice(2) + 1;', class(ans), mat2str(ans));
ans = 'marker';
max(1, [], 1) + 1;
fprintf('%-34s -> %s %s\n', 'max(1, [], 1) + 1;', class(ans), mat2str(ans));
ans = 'marker';
accum_naive(1, 2, 1) + 1;
fprintf('%-34s -> %s %s\n', 'accum_naive(1, 2, 1) + 1;', class(ans), mat2str(ans));
ans = 'marker';
[1 2 3];
fprintf('%-34s -> %s %s\n', '[1 2 3];', class(ans), mat2str(ans));
ans = 'marker';
'text';
fprintf('%-34s -> %s %s\n', '''text'';', class(ans), mat2str(ans));
ans = 'marker';
eval('max(4, [], 1);');
fprintf('%-34s -> %s %s\n', 'eval(''max(4, [], 1);'');', class(ans), mat2str(ans));
ans = 'marker';
eval('y = 9;');
fprintf('%-34s -> %s %s\n', 'eval(''y = 9;'');', class(ans), mat2str(ans));
ans = 'marker';
x = 3;
fprintf('%-34s -> %s %s\n', 'x = 3;', class(ans), mat2str(ans));
ans = 'marker';
x;
fprintf('%-34s -> %s %s\n', 'x;', class(ans), mat2str(ans));
ans = 'marker';
ans;
fprintf('%-34s -> %s %s\n', 'ans;', class(ans), mat2str(ans));

% Shown without a semicolon.
accum_naive(1, 6, 1)
max(7, [], 1)
twice(5)
out_count()
y = out_count(); disp(y)
c = {out_count()}; disp(c{1})
nothing_out(1)
disp(ans)

% A failing call leaves ans as it was.
ans = 11;
try, max(1, 2, 3, 4, 5); catch err, disp(err), end
disp(ans)
try, failing(3); catch err, disp(err), end
disp(ans)
try, accum_naive(1, 1, -5); catch err, disp(err), end
disp(ans)
try, accum_naive(1, 1); catch err, disp(err), end
disp(ans)

% In a loop: each pass's result replaces the last, values taken from ans keep theirs.
a = {};
for k = 1:4
    accum_naive(1, k, 1); a{end + 1} = ans;
    max(10 * k, [], 1); a{end + 1} = ans;
    twice(k); a{end + 1} = ans;
    numel(1:k); a{end + 1} = ans;
end
disp(cell2mat(a))
b = zeros(1, 3); h = cell(1, 3);
for k = 1:3
    accum_naive(1, k, 1);
    b(k) = ans; h{k} = @() ans;
    t = ans;
    accum_naive(1, 100 * k, 1);
    fprintf('%g %g %g %g\n', b(k), h{k}(), t, ans);
end
% A result kept in ans, then ans grown and changed as a variable, then replaced whole.
for k = 1:2
    accum_naive(1, k, 1);
    ans(3) = 7;
    disp(ans)
    ans = ans + 1;
    disp(ans)
    max(k, [], 1);
    disp(ans)
    numel(1:5);
    disp(size(ans))
end
% Values of other classes in ans before a scalar result.
olds = {int8(5), 'abc', {1}, struct('f', 1), [1 2; 3 4], single(2), true};
for k = 1:numel(olds)
    ans = olds{k};
    accum_naive(1, k, 1);
    m = ans;
    ans = olds{k};
    max(k, [], 1);
    fprintf('%s %s\n', mat2str(m), mat2str(ans));
end

% A cleared ans is set again by the next call; nothing is made by a call without a result.
clear ans
disp(exist('ans', 'var'))
nothing_out(2);
disp(exist('ans', 'var'))
max(9, [], 1);
disp(ans)
clear ans
accum_naive(1, 12, 1);
disp(ans)
clear ans
twice(6);
disp(ans)
clear ans
maybe_out(0);
disp(exist('ans', 'var'))

% ans in a function's workspace is its own; the caller's stays.
ans = 'caller';
for k = 1:3, r = own_ans(k); disp(r), end
disp(ans)
for k = 1:2, disp(keeps_ans(k)), end
disp(ans)
f = @() max(4, [], 1);
f();
disp(ans)
g = @() accum_naive(1, 14, 1);
g();
disp(ans)
for k = 1:2, g(); u = ans; accum_naive(1, k, 1); disp([u ans]), end
t = 'accum_naive(1, 15, 1);';
eval(t);
disp(ans)
eval('accum_naive(1, 16, 1);');
disp(ans)
