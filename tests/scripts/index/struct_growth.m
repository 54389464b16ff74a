% Struct arrays grown one element at a time, into an undefined variable or an existing one;
% new elements get empty fields, copies are left alone.
q.f = 1;
q.g = 'x';
a(3) = q;
size(a)
isempty(a(1).f)
a(3).g
b = a;
for k = 4:200
  q.f = k;
  a(k) = q;
end
size(a)
a(150).f
size(b)
c = q;
c(2, 1) = q;
c(3, 1) = q;
size(c)
% Deleting and growing again: the regrown element is the stored one, the one after is empty.
a(200) = [];
a(199) = [];
a(200) = q;
isempty(a(199).f)
a(200).f
% Stores into one field of an element, also beyond the end, and a new field.
d(5).v = 0;
for k = 1:5
  d(k).v = k * k;
end
[d.v]
d(7).v = 49;
isempty(d(6).v)
d(2).w = 'new';
d(2).w
isempty(d(1).w)
try
  r.h = 1;
  a(2) = r;
catch err
  disp(err)
end
