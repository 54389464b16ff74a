% Number literals passed to calls, and the output slots of calls, are reused from call to call: a
% value that a variable, a property or ans still holds keeps its value through the next calls.
for k = 1:3, a = max(4, k); b = max(9, 1); c = max(k, 0.5); disp([a b c]), end
for k = 1:2, x = double(6); y = double(8); disp([x y]), end
for k = 1:2, c = {max(2, 1), 3}; d = max(5, 0); disp([c{:} d]), end
% Statement calls: the result goes to ans.
for k = 1:2, max(7, k); a = ans; max(k, 0); disp([a ans]), end
% Two outputs.
for k = 1:2, [f, e] = log2(8); [g, h] = log2(k); disp([f e g h]), end
% A class method of a builtin's name keeps its literal argument.
o = Keep(0);
for k = 1:3, r = max(o, 4); s = max(o, 9); disp([r.V s.V]), end
% A variable of a builtin's name takes the literal as a subscript.
for k = 1:2, max = [7 8 9]; disp(max(2)), clear max, disp(max(2, 1.5)), end
