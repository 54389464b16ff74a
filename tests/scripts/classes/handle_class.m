% Handle objects: copies share state; eq, ne, delete and isvalid; a deleted object refuses access.
c = Counter;
d = c;
inc(c);
c.inc();
disp(d.Count)
e = Counter;
if eq(c, d) && ~ne(c, d), disp('copies are the same object'), end
if ~eq(c, e) && ne(c, e), disp('two constructions are two objects'), end
if isvalid(c), disp('valid before delete'), end
delete(c);
if ~isvalid(d), disp('the copy is deleted too'), end
if ~d.isvalid(), disp('also through a method call'), end
if isvalid(e), disp('the other object lives'), end
disp(d.Count)
