% Operators reach the class's methods: plus defined by the class, == and ~= from the handle base
% class; an operator without its method is refused.
c = Counter; d = c; e = Counter;
if c == d, disp('same handle'), end
if c ~= e, disp('different handles'), end
p = Point(1, 2) + Point(10, 20);
disp([p.X p.Y])
q = p * 2;
