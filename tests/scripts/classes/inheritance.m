% A subclass calls its superclass constructor and a superclass method; a call written without
% assignment builds the first output; a constructor that does not call it gets the superclass
% built without arguments first; a subclass without constructor hands its arguments on.
s = Sub('x', 3);
disp(s.Name)
disp(s.Level)
disp(s.describe())
b = Base('y');
disp(describe(b))
c = Bare('q');
disp(c.Name)
i = Implicit();
disp(i.Extra)
disp(i.Name)
n = NoCtorSub('passed on');
disp(n.Name)
