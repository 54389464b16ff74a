% Variables passed to a function, read straight from the caller's frame: the callee gets copies,
% a variable changed or cleared between calls is read afresh, and an error in the callee shows
% the caller's location at the last argument read (here on a continuation line).
v = [1 2 3];
w = 5;
[p, q] = bump(v, w);
disp(v); disp(w); disp(p); disp(q);
[p, q] = bump(v, v);
disp(v); disp(p); disp(q);
c = 'abc';
[p, q] = bump(c, w);
disp(c); disp(p); disp(class(q));
for k = 1:3
  w = k;
  [p, q] = bump(v, w);
  disp([p, q(1)]);
end
clear w
try
  [p, q] = bump(v, w);
catch e
  disp(e);
end
w = 'ab';
[p, q] = bump(v, w);
disp(q);
for k = 1:2
  t = fail_after(k, v, ...
      v);
  disp(t);
end
disp('not reached');
