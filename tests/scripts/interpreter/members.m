% Member reads and stores: a struct made by assignment, nested and indexed member targets,
% dynamic names and the errors of each.
s.a = 1
s.b.c = 'deep';
s.b.c
s.b.d(3) = 9;
s.b.d
t(2).f = 5;
t(2).f
t(1).f
t(2).g = 'x';
t(2)
s.('a')
n = 'b';
s.(n).c
s.(n).c = 'changed';
s.b
try
  s.nope
catch err
  disp(err)
end
z = 5;
try
  z.a = 1;
catch err
  disp(err)
end
z
m.x.y.z = 3;
m.x.y
c = {1, []};
c{2}.name = 'n';
c{2}
r = s;
r.a = 100;
s.a
r.a
