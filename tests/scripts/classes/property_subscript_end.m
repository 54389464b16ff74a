% `end` in the subscripts of a property read stands for the extent of the property's value, for
% a variable, an element of an object array, a struct field and a cell's content alike.
b = Box;
disp(b.Items(end))
disp(b.Items(end-1:end))
disp(b.Items([1 end]))
disp(b.Items(min(end, 2)))
b.Items = magic(4);
disp(b.Items(end, 1))
disp(b.Items(2, end))
a = [Box Box];
disp(a(end).Items(end))
s.box = Box;
disp(s.box.Items(end))
c = {Box};
disp(c{end}.Items(end))
h = Counter;
h.Count = [4 5 6];
disp(h.Count(end))
