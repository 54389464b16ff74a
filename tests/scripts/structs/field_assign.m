% Field assignment through setfield and S.a = v: what each call gives or the message it raises.
cases = {
    'setfield(struct(''a'', 5), ''a'', ''b'', 1)'
    'setfield([], ''a'', 1)'
    'setfield({}, ''a'', 1)'
    'setfield(zeros(0, 3), ''a'', 1)'
    'setfield(struct(''a'', {1, 2}), ''a'', 3)'
    'setfield(struct(''a'', {}), ''a'', 3)'
    'setfield(struct(), ''a'', ''b'', ''c'', 4)'
    'setfield(struct(''a'', []), ''a'', ''b'', 1)'
    'setfield(struct(''k'', 1), 5, 1)'
    'setfield(struct(''k'', 1), ''a'', 7, 1)'
    'setfield({1}, ''a'', 1)'
    'setfield(@sin, ''a'', 1)'
    'setfield(5, ''a'', 1)'
    'fieldnames(setfield(struct(), ''my field'', 1))'
    'setfield(struct(), ''a'')'
    'setfield(struct(''a'', struct(''b'', {1, 2})), ''a'', ''b'', 9).a(2).b'
    'setfield(struct(''a'', struct(''b'', {})), ''a'', ''b'', 9)'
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
% An empty variable and an undefined one both become a 1x1 struct.
x = [];
x.a = 1;
disp(x);
clear u
u.p.q = 2;
disp(u.p);
% The stored value is the struct's own: later in-place changes of x do not reach s.a.
clear x s
x.b = 1;
s.a = x;
x.b = 2;
disp(s.a.b)
s.a.b = 3;
disp(x.b)
% setfield returns a changed copy and leaves its input alone.
y = setfield(s, 'a', 0);
disp(s.a.b)
disp(y.a)
% Nested stores create missing levels after the existing fields, in order.
t.z = 1;
t.m.n.o = 5;
t.m.n.p = 6;
disp(fieldnames(t));
disp(fieldnames(t.m.n));
disp(t.m.n.o + t.m.n.p)
% A nested level that is an empty struct array is refused; nothing changes.
w.a = struct('b', {});
try
    w.a.b = 1;
catch e
    disp(e);
end
size(w.a)
r = 5;
try
    r.f = 1;
catch e
    disp(e);
end
r
q = struct('a', {1, 2});
try
    q.a = 1;
catch e
    disp(e);
end
% Nested stores into a struct that another variable or a cell shares change this one alone.
clear s
s.a.b = 1;
s2 = s;
k = {s};
s.a.b = 9;
s.a.c.d = 4;
disp(s2.a.b)
disp(k{1}.a.b)
disp(isfield(s2.a, 'c'))
disp(s.a.b)
% A level that is a struct array, a number or text is not stepped into.
clear s
s.a = struct('b', {1, 2});
try
    s.a.b = 5;
catch e
    disp(e);
end
s.n = 5;
try
    s.n.m = 1;
catch e
    disp(e);
end
s.n
% A store without a semicolon shows the whole variable.
clear s
s.x = 1;
s.y.z = 2
