% Member stores s.a.b = v and s.(name) = v on a struct variable, in loops and alone: copies and
% values taken from the struct keep their contents, the stored value replaces the member's type.
s.a.b = 0;
t = s;
x = s.a;
y = s.a.b;
c = {s};
for i = 1:3, s.a.b = i; end
fprintf('%g %g %g %g %g\n', s.a.b, t.a.b, x.b, y, c{1}.a.b);
% A copy taken inside the loop keeps the value of its pass.
r = zeros(1, 3);
u.v = 0;
for i = 1:3
    u.v = i * 10;
    w = u;
    u.v = -1;
    r(i) = w.v;
end
disp(r);
disp(u.v);
% The member's class and size come from the stored value.
p.a.i = int8(7);
p.a.m = [1 2 3];
p.a.l = true;
p.a.z = 1 + 2i;
names = {'i', 'm', 'l', 'z'};
for k = 1:4
    f = names{k};
    p.a.(f) = k / 2;
    fprintf('%s %s %s\n', f, class(p.a.(f)), mat2str(size(p.a.(f))));
end
% Dynamic names make new fields in order; a store shows the variable.
q.x = 0;
for k = 1:3
    name = sprintf('f%d', k);
    q.(name) = k;
end
disp(fieldnames(q)');
q.x = 5
q.a.b = 2;
q.a.b = 3
% A function gets its own copy; a global struct changes for everyone.
change(s);
disp(s.a.b);
global g
g.a.b = 1;
bump();
disp(g.a.b);
% A struct array on the way is refused and left as it was.
e.a = struct('b', {1, 2});
try
    e.a.b = 5;
catch err
    disp(err);
end
disp([e.a.b]);
% The right-hand side replaces the variable itself: the store goes into the new value.
h.a.b = 1;
h.a.b = replace_caller();
disp(h.a);

function change(v)
    v.a.b = 99;
    disp(v.a.b);
end

function bump()
    global g
    for i = 1:2, g.a.b = g.a.b + i; end
end

function v = replace_caller()
    assignin('caller', 'h', struct('a', struct('k', 1)));
    v = 8;
end
