% delete runs once per valid element, then the delete methods that superclasses declare
% themselves; a failing delete method warns and the deletion goes on.
a = Res('a'); b = Res('b'); c = Res('c');
arr = [a b c];
delete(arr);
if ~isvalid(a) && ~isvalid(c), disp('all three deleted'), end
% A deleted object still answers its Constant properties, and only those.
disp(a.Kind)
try
    a.Name
catch err
    disp(err)
end
% Elements deleted before are not deleted again.
delete(arr);
s = SubRes('s');
delete(s);
% An inherited delete runs once.
p = Plain('p');
delete(p);
x = Bad;
delete(x);
if isvalid(x), disp('still valid after the failure'), end
if isempty(x.V), disp('values released'), end
r = Res('r');
r.delete();
if ~isvalid(r), disp('deleted through the method call'), end
q = Res('q');
q = 1;
disp('end')
