% A member read through a member that holds an object: properties, methods with arguments, and
% the object's own messages, beside plain nested struct reads.
h.b = Holder;
disp(h.b.Name)
disp(h.b.twice(4))
s.a.b = Holder;
s.a.b.Name
disp(s.a.b.twice(5))
p = Holder;
p.Inner = Holder;
disp(p.Inner.Name)
disp(p.Inner.twice(6))
u.v.w = [10 20 30];
disp(u.v.w(2))
t.x = struct('f', @(k) k + 1);
disp(t.x.f(2))
try
    h.b.Nope
catch err
    disp(err)
end
try
    h.b.twice(1, 2, 3)
catch err
    disp(err)
end
try
    n.a = 1;
    n.a.b
catch err
    disp(err)
end
