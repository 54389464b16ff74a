% a(k).f = v where the element's old value is reused or the stored number is read straight from a
% variable: values held elsewhere stay as they were, every kind of old value is replaced whole,
% and variables that are not real double scalars (as value or as subscript) keep their meaning.
a = struct('f', {1, 2, 3, 4, 5, 6});
e = a(2).f; c = {a(3).f}; s.v = a(4).f;
for k = 1:6, a(k).f = -k; end
disp([a.f]), disp([e, c{1}, s.v])
for j = 1:3, a(1).f = j; a(2).f = j; r = a(2).f; end
disp([a(1).f, a(2).f, r])
% Old values of other kinds (each nothing else holds) are replaced by a double scalar.
a(1).f = int8(7); a(2).f = single(3); a(3).f = 'txt'; a(4).f = {1, 2}; a(5).f = struct('q', 1); a(6).f = [1 2 3];
for k = 1:6, a(k).f = k + 0.5; end
for k = 1:6, fprintf('%s %s %g | ', class(a(k).f), mat2str(size(a(k).f)), a(k).f), end, fprintf('\n')
a(1).f = 1 + 2i; a(2).f = true; a(3).f = sparse(4);
for k = 1:3, a(k).f = k; end
for k = 1:3, fprintf('%s %d %g | ', class(a(k).f), double(issparse(a(k).f)), a(k).f), end, fprintf('\n')
% Right-hand side variables of every kind: stored as they are.
vals = {int8(-3), uint16(9), single(2.5), true, 'w', 2i, [1 2], [], {7}, -0, NaN, Inf, 0.1, 1e300};
for j = 1:numel(vals)
    w = vals{j};
    a(2).f = w;
    fprintf('%s %s %s | ', class(a(2).f), mat2str(size(a(2).f)), num2str(isequaln(a(2).f, w)));
end
fprintf('\n'), disp(1 / a(2).f)
w = -0; a(3).f = w; disp(1 / a(3).f)
% Subscript variables of every kind.
subs = {int8(2), uint8(3), single(4), true, 2.5, 0, -1, 7, 8, NaN, [1 2], 'a'};
for j = 1:numel(subs)
    kk = subs{j};
    try
        a(kk).f = 100 + j;
        fprintf('%d: %s | ', j, mat2str([a.f]));
    catch err
        fprintf('%d: ', j), disp(err)
    end
end
fprintf('\n'), disp(size(a))
% A subscript variable that is a function name elsewhere, and one only defined inside the loop.
for j = 1:2, pi = j; a(pi).f = -j; end, disp([a(1).f, a(2).f])
clear pi
% Growth past the end keeps each new element's other fields empty and of their own.
for k = 1:5, g(k).x = k; end
for k = 6:40, g(k).y = k; end
g(3).y(2) = 8; g(38).x(3) = 9; g(40).x{2} = 'z';
disp(size(g)), disp(mat2str(g(3).y)), disp(mat2str(g(38).x)), disp(class(g(40).x))
disp(sum(cellfun(@isempty, {g.x}))), disp(sum(cellfun(@isempty, {g.y})))
disp(isempty(g(2).y)), disp(isempty(g(39).x)), disp(isempty(g(4).y))
g0 = g; for k = 41:45, g(k).x = k; g(k-1).y = -k; end
disp(size(g0)), disp(size(g)), disp(g0(40).y), disp(g(44).y), disp(isempty(g(45).y))
% Columns, 2-D arrays growing by columns, and growth with a gap.
col = struct('f', {1; 2}, 'h', {'a'; 'b'});
for k = 3:6, col(k).f = k; end
disp(size(col)), disp([col.f]), disp(isempty(col(6).h))
m = struct('f', {1, 2; 3, 4});
m(2, 3).f = 9; m(1, 4).f = 8;
disp(size(m)), disp(isempty(m(1, 3).f)), disp(m(2, 3).f), disp(m(1, 4).f), disp([m(1, 1).f, m(2, 1).f, m(1, 2).f, m(2, 2).f])
m(3, 1).f = 7; disp(size(m)), disp(m(2, 3).f), disp(isempty(m(3, 4).f))
gap = struct('f', {1, 2}); gap(6).f = 6; gap(4).f(2) = 1;
disp(size(gap)), disp(isempty(gap(5).f)), disp(mat2str(gap(4).f)), disp(isempty(gap(3).f))
z = struct('f', {}); z(1, 3).f = 3; disp(size(z)), disp(isempty(z(2).f))
% Whole rows and columns stored past the end.
w2 = struct('f', {1, 2; 3, 4}); w2(3, :) = struct('f', {5, 6});
disp(size(w2)), disp([w2.f])
w2(:, 3) = struct('f', {7; 8; 9}); w2(:, 5) = struct('f', {0; -1; -2});
disp(size(w2)), disp([w2(:, 1:3).f]), disp(isempty(w2(2, 4).f)), disp([w2(:, 5).f])
v2 = struct('f', {1; 2}); v2(4, :) = struct('f', 4); disp(size(v2)), disp(isempty(v2(3).f)), disp(v2(4).f)
% Growth past the end shown as it is stored: a number, a variable, an expression, a text and a
% cell, into a row and a column, with the other fields of the new elements empty.
d1 = struct('f', {1, 2}, 'e', {'p', 'q'});
d1(3).f = 4
t = 2.5; d1(4).f = t
d1(5).f = t * 2 + 1
d1(6).f = 'txt'
d1(7).f = {1}
disp([d1(3:5).f]), disp(class(d1(6).f)), disp(class(d1(7).f)), disp(isempty(d1(7).e)), disp(d1(2).e)
dc = struct('f', {1; 2}); dc(3).f = 3
disp(size(dc)), disp([dc.f])
for k = 1:3, dl(k).f = k * 10, end
% Elements made empty together (a preallocated array, a field added to an array, an array grown
% in two dims) changed one at a time in every way: the others stay empty.
clear p
p(8).f = 0;
p(2).f(3) = 1; p(3).f{2} = 'x'; p(4).f.g = 2; p(1).f(end+1) = 5; p(5).f(2, 2) = 7;
disp(cellfun(@isempty, {p.f})), disp(mat2str(p(2).f)), disp(class(p(3).f)), disp(p(4).f.g)
disp(mat2str(p(1).f)), disp(mat2str(p(5).f))
q = struct('x', {1, 2, 3, 4}); q(2).g(3) = 1;
for k = 3:4, q(k).g(k) = k; end
y = q(1).g; y(2) = 9; q(1).h = 'a';
disp(cellfun(@isempty, {q.g})), disp(cellfun(@isempty, {q.h})), disp(mat2str(y)), disp(mat2str(q(4).g))
r = struct('e', 1); r(2, 3).x = 5; r(1, 2).e(2) = 4; r(2, 2).x = r(2, 2).x + 1;
disp(cellfun(@isempty, {r.e})), disp(cellfun(@isempty, {r.x})), disp(mat2str(r(1, 2).e)), disp(mat2str(r(2, 2).x))
r2 = r; r2(2, 1).e(1, 2) = 3; disp(isempty(r(2, 1).e)), disp(mat2str(r2(2, 1).e))
% Numbers stored by growth, then changed in place, grown and read after a copy was taken.
for k = 1:3, cg(k).v = -k; end
cg0 = cg; cg(2).v(2) = 7; cg(3).v = cg(3).v + 1; cg(1).v(1) = 0.5; x = cg(1).v; cg(1).v = 4;
disp(mat2str([cg0.v])), disp(mat2str(cg(2).v)), disp(cg(3).v), disp(x), disp(cg(1).v)
for k = 1:2, cz(k, 1).v = -0; end, disp(1 ./ [cz.v]), disp(size(cz))
