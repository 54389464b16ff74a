% Multiple and comma-list assignments.
try
  [a, b] = 7;
catch m
  disp(m)
end
a
try, b, catch m, disp(m), end
c = {1, 2, 3};
x = c{:}
[p, q] = c{:}
e = {};
try
  y = e{:};
catch m
  disp(m)
end

