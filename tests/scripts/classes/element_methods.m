% A method called on one element of an object array gets the element and the arguments; the
% array itself is unchanged, and a bad index is refused before any call.
a = [Point(1, 2) Point(3, 4)];
q = a(2).moveBy(5);
disp(q.X)
disp(a(2).X)
disp(a(2).moveBy(5).X)
disp(a(1).norm2())
disp(a(2).X(1))
h = [Counter Counter];
h(2).inc();
disp([h(1).Count h(2).Count])
try
    a(3).moveBy(1)
catch err
    disp(err)
end
