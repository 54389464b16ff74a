% Properties of object arrays: reads take the first element, writes need one element; an
% element's property changes through a(k).name = v.
a = [Point(1, 2) Point(3, 4) Point(5, 6)];
disp(a.X)
a(2).X = 10;
disp(a(2).X)
disp(a(1).X)
h = [Counter Counter Counter];
h.Count = 7;
disp(h(1).Count)
disp(h(2).Count)
h(3).Count = 4;
disp(h(3).Count)
e = Point;
e(1) = [];
e.X
try
    e.X = 1;
catch err
    disp(err)
end
% A failed assignment leaves the variable as it was.
p = Point(8, 9);
try
    p.Nope = 1;
catch err
    disp(err)
end
disp(p.X)
a.X = 9;
