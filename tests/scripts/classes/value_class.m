% Value objects: constructor, methods by both call forms, operators through methods, copies
% that stay independent, Constant properties through the class name.
p = Point(3, 4);
disp(p.X)
disp(p.norm2())
disp(norm2(p))
q = p + Point(1, 1);
disp([q.X q.Y])
r = moveBy(p, 10);
disp([r.X p.X])
s = p;
s.Y = 7;
disp([p.Y s.Y])
disp(Point.Origin)
z = Point;
disp(z.X)
p.Origin = 3;
