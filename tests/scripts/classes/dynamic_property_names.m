% obj.(expr) reads and stores the property the expression's value names, on value and handle
% objects, as s.(expr) does on structs; a variable named like another property changes nothing.
p = DynP();
h = DynH();
g = h;
a = 'b';
% The name: a character vector, a string, text made by a call.
names = {'b', "a", lower('B')};
for k = 1:numel(names)
    n = names{k};
    fprintf('%s: p %g h %g\n', n, p.(n), h.(n));
    p.(n) = 100 * k;
    h.(n) = 100 * k + 1;
    fprintf('  stored: p.a %g p.b %g, h.a %g h.b %g, copy of h %g\n', p.a, p.b, h.a, h.b, g.(n));
end
% Read as a statement, as an argument, and indexed.
p.b = [5 6 7];
p.(a)
disp(numel(p.(a)))
disp(p.(a)(2))
% Nested: a property holding a struct, its field named statically or dynamically.
n = 's';
f = 'y';
fprintf('%g %g %g\n', p.(n).x, p.(n).(f), h.(n).x);
p.(n).x = 33;
p.(n).(f) = 44;
h.(n).x = 31;
fprintf('%g %g %g %g\n', p.s.x, p.s.y, h.s.x, g.s.x);
% Names that are not properties, and names that are not text.
m = 'zz';
k = 2;
cases = {
    'no such property',          @() p.(m)
    'made name, no property',    @() p.(['z' 'z'])
    'handle, no such property',  @() h.(m)
    'non-text variable',         @() p.(k)
    'non-text name',             @() p.(1)
    'handle, non-text variable', @() h.(k)
};
errors(cases);
stores = {'p.(m) = 1;', 'h.(m) = 1;', 'p.(k) = 1;', 'h.(k) = 1;', 'p.(m).x = 1;'};
for i = 1:numel(stores)
    try
        eval(stores{i});
        fprintf('%s no error\n', stores{i});
    catch e
        fprintf('%s %s\n', stores{i}, e);
    end
end
% The struct messages the same names give.
t = struct('a', 1);
cases = {'struct, non-text variable', @() t.(k); 'struct, no such field', @() t.(m)};
errors(cases);
fprintf('p.a %g p.b %g, h.a %g h.b %g\n', p.a, p.b(1), h.a, h.b);
