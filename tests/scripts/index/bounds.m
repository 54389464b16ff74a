% Out-of-range and malformed subscripts.
a = 1:5;
try, a(6), catch err, disp(err), end
try, a(0), catch err, disp(err), end
try, a(1.5), catch err, disp(err), end
try, a(0 - 1), catch err, disp(err), end
try, a(NaN), catch err, disp(err), end
M = magic(3);
try, M(4, 1), catch err, disp(err), end
try, M(1, 4), catch err, disp(err), end
try, M(10), catch err, disp(err), end
try, a(0) = 1; catch err, disp(err), end
try, a(2.5) = 1; catch err, disp(err), end
try
  M(1:2, 1) = [1 2 3];
catch err
  disp(err)
end
try
  M(:, 1) = [1 2];
catch err
  disp(err)
end
try
  a([1 2]) = [1 2 3];
catch err
  disp(err)
end
M(1:2, 1) = [7; 8]
M(:, 2) = 0
a(1, 1, 1)
a(1, 3, 1)
