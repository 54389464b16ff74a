% Logical masks select the elements where they are true.
v = [5 6 7 8];
v(logical([1 0 1 0]))
v(v > 6)
v(logical([0 1]))
M = magic(3);
M(M > 5)
M(logical([1 0 1]), :)
v(v > 6) = 0
w = 1:3;
w(logical([0 0 0 0 1])) = 4
try
  v(logical([0 0 0 0 1]))
catch err
  disp(err)
end
try
  v(logical([1 0 0 0 0 0 1]))
catch err
  disp(err)
end
