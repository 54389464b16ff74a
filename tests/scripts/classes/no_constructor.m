% A class without constructor: an empty argument list gives the object, an argument is refused.
p = Plain();
disp(p.A)
Plain
p = Plain(5);
