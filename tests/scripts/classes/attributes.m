% Accepted attribute lists: a quoted access level, Constant = false with Dependent, a class
% attribute alone; the protected property is read by a method but not from outside.
g = AttrG;
q = Quoted;
disp(q.peek())
q.P
