% Operands that do not line up are refused.
try, [1 2; 3], catch err, disp(err), end
try, [[1; 2], [1; 2; 3]], catch err, disp(err), end
try, [ones(2, 2, 2), ones(2, 2)], catch err, disp(err), end
try, cat(3, ones(2), ones(3)), catch err, disp(err), end
try, s.a = 1; [s, 1], catch err, disp(err), end
try, [1, s], catch err, disp(err), end
% Empty numeric operands beside a struct are dropped.
class([[], s])
size([s, zeros(1, 0)])
try, [@sin, 1], catch err, disp(err), end
try, ['a', 1i], catch err, disp(err), end
