% Filled constructors of arrays that hold no element.
d = true(0, 3);
size(d)
class(d)
e = ones(2, 0, 'int8');
size(e)
t = true(3, 0, 2);
size(t)
