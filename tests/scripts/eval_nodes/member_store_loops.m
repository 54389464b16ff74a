% Loops of member stores and scalar statements: the stored values, a copy taken after the loop,
% members of other classes, a break, a while loop and nested levels.
s.a.b = 0;
s.n = 0;
total = 0;
for i = 1:5
    s.a.b = i * 2;
    total = total + i;
    s.n = total - 1;
end
fprintf('%g %g %g\n', s.a.b, s.n, total);
t = s;
for i = 1:2, s.a.b = -i; end
fprintf('%g %g\n', s.a.b, t.a.b);
m.k = int8(1);
m.v = [1 2];
for i = 1:3, m.k = i + 0.5; m.v = i; end
fprintf('%s %g %s %g\n', class(m.k), m.k, mat2str(size(m.v)), m.v);
w.x.y.z = 0;
for i = 1:10
    if i > 4, break; end
    w.x.y.z = w_step(i);
end
disp(w.x.y.z);
j = 0;
d.c = 1;
while j < 6, j = j + 1; d.c = d.c * 0 + j; end
disp(d.c);
q.a.b = 0;
k = 0;
while k < 4, k = k + 1; q.a.b = k * k; end
disp(q.a.b);
u.f = 0;
for i = 1:3, u.f = i > 1; end
fprintf('%s %d\n', class(u.f), double(u.f));

% Dynamic names: the text the name variable holds, a new name making the field, a string
% scalar name, a number refused as before.
r.x = 0;
r.y = 0;
name = 'y';
for i = 1:4, r.(name) = i; end
fprintf('%g %g\n', r.x, r.y);
name = 'z';
for i = 1:2, r.(name) = i; end
disp(fieldnames(r)');
name = "x";
for i = 1:2, r.(name) = -i; end
disp(r.x);
name = 5;
try
    for i = 1:2, r.(name) = i; end
catch err
    disp(err);
end
disp(r);

function r = w_step(i)
    r = i * 100;
end
