% obj(args) of an object whose class defines subsref calls it with the subscripts as they are.
p = Poly([1 0 -1]);
disp(p(3))
disp(p([0 1 2; 3 4 5]))
disp(p.Coefficients)
disp(p.twice(2))
q = Probe;
calls = {{1}, {1, 'ab'}, {[1 2; 3 4], {}, ':'}, {true(1, 3)}};
for k = 1:numel(calls)
    fprintf('%d: %s\n', k, q(calls{k}{:}));
end
fprintf('calls %d\n', q.Calls);
% The object held elsewhere: a struct field, a cell, an anonymous function, a loop.
s.p = p;
c = {p};
f = @(x) p(x) + 1;
fprintf('%g %g %g\n', s.p(2), c{1}(2), f(2));
y = zeros(1, 3);
for k = 1:3
    y(k) = p(k);
end
disp(y)
% A subsref that the caller may not reach leaves the array indexing.
h = Sealed;
disp(class(h(1)))
% An error inside subsref reaches the caller.
try
    p(1, 2)
catch err
    disp(err)
end
