% Indexed stores into properties: a value object's copy keeps its value, a handle's copies share
% the change, and the set method still checks the value.
p = Point(1, 2);
q = p;
q.X(2) = 5;
disp(p.X)
disp(q.X)
c = Counter;
d = c;
c.Count(3) = 1;
disp(d.Count)
t = Temp;
t.Celsius(1) = -500;
