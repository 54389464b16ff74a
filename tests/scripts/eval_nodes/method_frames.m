% Method calls one after another: nothing of one call reaches the next, and every call sees its
% own arguments, counts and variables.
a = Acc(10);

% Plain calls with changing arguments, scalars and arrays.
disp([a.add(1) a.add(2) add(a, 3)])
disp(a.add([1 2 3]))
disp(class(a.add(int8(5))))

% Recursion through the object, and the depth limit with its message.
disp(a.fact(5))
try
  a.deep(1);
catch e
  disp(e)
end
disp(a.fact(3))

% A local in one call only: gone in the next, where the name reaches the function file.
disp(a.maybe(true))
disp(a.maybe(false))
disp(a.maybe(true))
disp(a.listed(true))
disp(a.listed(false))

% nargin, nargout and varargin per call.
[p, q] = a.counts();
disp([p q])
p = a.counts(1, 2, 3);
disp(p)
[p, q] = a.counts(7);
disp([p q])

% clear inside the method, persistent variables across calls.
disp(a.cleared(3))
disp([a.grow(1) a.grow(2) a.grow(3)])

% Handles made in the body keep their own values.
f1 = a.maker(1);
f2 = a.maker(2);
disp([f1(0) f2(0)])

% An error in one call leaves the next sound.
r = [];
for x = [4 -1 9 -2 16]
  try
    r(end + 1) = a.failing(x);
  catch e
    disp(e)
  end
end
disp(r)

% Local functions of the class file and other methods.
disp(a.viahelp(4))

% assignin and evalin reach the caller's workspace.
probe = 7;
disp(a.setsin())
disp(from_method)

% Two objects of one class, and a handle class changed in place.
b = Acc(-5);
disp([a.add(1) b.add(1) a.add(1)])
c = Counter;
for k = 1:4
  c.bump(k);
end
disp(c.total())

% Too many inputs or outputs.
try
  a.add(1, 2);
catch e
  disp(e)
end
try
  [u, v] = a.add(1);
catch e
  disp(e)
end

% Results into the variable the call reads, into elements, with the old value kept elsewhere.
t = 0;
old = zeros(1, 4);
got = zeros(1, 4);
for k = 1:4
  old(k) = t;
  before = t;
  t = a.add(t);
  got(k) = b.add(k);
end
disp([old; got])
disp([before t])

% A class file rewritten between calls runs its new method text.
d = fullfile(pwd, 'changing_class');
mkdir(d);
fid = fopen(fullfile(d, 'Chg.m'), 'w');
fprintf(fid, 'classdef Chg\n  methods\n    function r = val(obj, x)\n      r = x + 1;\n    end\n  end\nend\n');
fclose(fid);
addpath(d);
c = Chg;
disp([c.val(1) c.val(2)])
pause(0.05);
fid = fopen(fullfile(d, 'Chg.m'), 'w');
fprintf(fid, 'classdef Chg\n  methods\n    function r = val(obj, x, y)\n      r = x * 100 + nargin;\n    end\n  end\nend\n');
fclose(fid);
c2 = Chg;
disp([c2.val(1) c.val(3)])
rmpath(d);
rmdir(d, 's');

% Handles made in a call or passed to it are deleted when the call ends, also by an error.
x = a.work(Tracked('arg1'), 'a');
disp(x)
h = Tracked('kept');
disp(a.work(h, 'bc'))
try
  a.boom('z');
catch e
  disp(e)
end
disp(a.work(h, 'd'))
clear h
disp('end')
