% Functions and classes in package folders, reached by their qualified names.
disp(geo.area2(3, 4))
[a, b] = geo.area2(2, 5);
disp([a b])
c = geo.shapes.Circle(2);
disp(c.area())
disp(class(c))
disp(geo.shapes.Circle.Unit)
disp(geo.shapes.Circle.twice(21))
% A static method called through an object does not receive it.
disp(c.twice(4))
u = geo.shapes.Circle.unitCircle;
disp(u.R)
d = geo.shapes.Circle;
disp(d.R)
% A superclass in a package, constructed by its qualified name.
sq = Square(3);
disp(sq.Label)
disp(sq.Side)
% A variable named like the package hides it.
geo.area2 = 7;
disp(geo.area2)
clear geo
try
    geo.shapes.Circle.area(c)
catch err
    disp(err)
end
% Messages name a package class by its full name.
try
    c + 1;
catch err
    disp(err)
end
geo.shapes.Circle.Nope
