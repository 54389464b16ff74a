% Implicit expansion of singleton dimensions.
[1; 2] + [10 20 30]
[1 2 3] + 1
ones(2, 3) + [1 2 3]
ones(2, 3) + [1; 2]
size(ones(2, 1, 3) + ones(1, 4))
size(zeros(0, 3) + 1)
try, [1 2] + [1 2 3], catch err, disp(err), end
try, ones(2, 3) + ones(3, 2), catch err, disp(err), end
try, plus(1), catch err, disp(err), end
try, plus(1, 2, 3), catch err, disp(err), end
plus(2, 3)
