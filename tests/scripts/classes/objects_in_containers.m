% Objects held in cells and struct fields: their members read, their methods called and their
% properties stored through the container, a value object changed in its container alone, a
% handle's change seen by every copy, and a refused store leaving the container as it was.
c = {Point(1, 2), Counter};
disp(c{1}.X)
disp(c{1}.norm2())
q = c{1}.moveBy(10);
disp([q.X c{1}.X])
c{2}.inc();
c{2}.inc();
disp(c{2}.Count)
n = 'Y';
disp(c{1}.(n))
c{1}.X = 7;
disp(c{1}.X)
p = c{1};
c{1}.Y = 8;
disp([p.Y c{1}.Y])
h = c{2};
c{2}.Count = 40;
disp(h.Count)
s.pt = Point(3, 4);
s.pt.X = 30;
disp(s.pt.X)
s.inner.pt = Point(5, 6);
s.inner.pt.Y = 60;
disp(s.inner.pt.Y)
s.cnt = Counter;
s.cnt.Count = 2;
disp(s.cnt.Count)
s.t = Temp;
try
    s.t.Celsius = -500;
catch err
    disp(err)
end
disp(s.t.Celsius)
try
    c{1}.Nope = 1;
catch err
    disp(err)
end
try
    c{1}.(2) = 1;
catch err
    disp(err)
end
% A level of a nested target that is an object's property keeps the property's other fields.
b = [Box Box];
b(2).Meta.b = 2;
disp(b(2).Meta)
s.box = Box;
s.box.Meta.c = 3;
disp(s.box.Meta)
c = {Box};
c{1}.Meta.d = 4;
disp(c{1}.Meta)
c{1}.Items(2) = 20;
disp(c{1}.Items)
