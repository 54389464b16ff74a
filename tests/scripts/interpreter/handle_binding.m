% Named handles keep the function they were made for: a variable or a name made later does
% not change what they call, and handles to local functions work outside their file.
f = @sum;
sum = 5;
disp(f([1 2 3]))
clear sum
g = @addone;
addone = 10;
disp(g(1))
% Copies share the binding; a statement call shows its result as ans.
k = g;
k(41)
clear addone
s = @greet;
greet = 1;
s()
clear greet
h = make_local();
disp(h(4))
% Handles kept in cells and structs keep their binding.
box = {h};
st.f = h;
g1 = box{1};
g2 = st.f;
disp([g1(1), g2(2)])
% A name that is not defined when the handle is made is resolved when the handle is called.
u = @notdefinedyet;
try
  u(1)
catch err
  disp(err)
end
% Here later is also a variable of this script, so the handle is made unbound; calling it
% finds the function file and leaves the variable alone.
w = @later;
later = 7;
disp(w(1))
disp(later)
x = 3;
try
  @x
catch err
  disp(err)
end
% localfunctions: handles to the local functions of the running file, never its main function.
c = lister();
disp(size(c))
total = 0;
for i = 1:numel(c)
  fn = c{i};
  total = total + fn(3);
end
disp(total)
disp(size(nolocal()))
% The running script file has no local functions.
disp(size(localfunctions))
try
  localfunctions(1)
catch err
  disp(err)
end
try
  [p, q] = localfunctions;
catch err
  disp(err)
end
