% a(k).f = v into an element of a struct array variable, stored in place where it can be, gives
% what the general route gives: other fields and elements kept, a shared array left alone, no
% aliasing of the stored value, new fields, growth, bad subscripts and display unchanged.
a = struct('f', {1, 2, 3}, 'g', {'x', 'y', 'z'});
for k = 1:3, a(k).f = k * 10; end
disp([a.f]), disp([a.g])
b = a; a(2).f = -1; disp([a.f]), disp([b.f])
a(2).h = 7; disp(fieldnames(a)')
a(4).f = 40; disp(size(a)), disp(isempty(a(4).g))
x.v = 1; a(1).f = x; x.v = 2; disp(a(1).f.v)
k = 2; a(k + 1).g = 'w'; disp(a(3).g)
a(2).f = 5
try, a(1.5).f = 1; catch e, disp(e), end
try, a(0).f = 1; catch e, disp(e), end
c = {8, 9}; a(1).f = c{2}; disp(a(1).f)
q(3).f = 0; for k = 1:3, q(k).f = k; end, disp([q.f])
% Growth one element past the end, from no variable and from a struct array of two fields.
for k = 1:4, gr(k).f = k * k; end
disp(size(gr)), disp([gr.f])
h = struct('f', {1}, 'g', {'a'});
for k = 2:3, h(k).g = k; end
disp(size(h)), disp(isempty(h(3).f)), disp(h(3).g)
try, h(5.5).f = 1; catch e, disp(e), end
% Right-hand sides of double scalars (a variable, an expression, an anonymous function, one past
% the end) beside other kinds: values and classes as stored, a copy taken before left alone.
p = struct('f', {[], 'q', 0}); p0 = p; sq = @(x) x * x + 0.5; z = -0; t = true;
for k = 1:3, p(k).f = sq(k) / 3; end
fprintf('%.17g ', p.f), fprintf('\n'), disp(class(p0(2).f)), disp(isempty(p0(1).f))
p(1).f = z; disp(1 / p(1).f), p(2).f = 0 / 0; disp(p(2).f), p(3).f = pi; fprintf('%.17g\n', p(3).f)
p1 = p; for k = 4:5, p(k).f = k - pi; end
disp(size(p)), disp(size(p1)), fprintf('%.17g ', p.f), fprintf('\n')
p(1).f = t; p(2).f = int8(k); p(3).f = 2i; p(4).f = single(k); p(5).f = 'k';
for k = 1:5, fprintf('%s ', class(p(k).f)), end, fprintf('\n'), disp(p1(3).f)
