% Rows of plain numbers beside signs, expressions, suffixes and other kinds of element.
a = 10;
disp([1 -2]), disp([1 - 2]), disp([1 -2 + 3]), disp([1 , -2]), disp([1 - -2])
disp([a -1]), disp([a - 1]), disp([1 -a]), disp([(1) -(2) +3])
disp([1 2']), disp([1 -2]'), disp([1 2; 3 4]')
disp([1 2i 3]), disp([1 2j]), disp([0.5 -1.5i])
x = [1 0x1F 2]; disp(class(x)), disp(x)
x = [1 0b101 -2]; disp(class(x)), disp(x)
x = [1 2 int8(3) 400]; disp(class(x)), disp(x)
disp([72 105 'x' 33])
c = {7, 8};
disp([1 2 c{:} 3 4])
x = [1 2 {3} 4]; disp(size(x)), disp(class(x{1}))
disp([[1 2] 3 -4 [5; 6]'])
% spellings of one value, exponents, the ideographic full stop, out of range
disp([2d2 3D1 1e-2 .5 5. 1。5])
disp(1 ./ [-0 0 1e400 -1e400])
% comments and continuations inside brackets
B = [1 2 3 % three numbers
     4 5 ...  six follows
     6
     %{
     8 9 10
     %}
     8 9 10];
disp(B)
% a row written on several lines by continuations alone
disp([1 ...
      2 ...
      3])
% the literal as written, in a function handle's text
f = @() [1 -2 3.50 1e3 -0 2.5d2 1。5 0.1 1e-7 123456789012345678 -0.000 (4) +5 - 6 7i; 8 9 10 11 12 13 14 15 16 17 18 19 20 21];
disp(func2str(f))
disp(size(f()))
g = @(t) [t 1 2 t];
disp(func2str(g)), disp(g(9))
% targets of an assignment are never numbers
try, eval('[1 2] = 5'), catch err, disp(err), end
try, eval('[a 1 2 b] = size(1)'), catch err, disp(err), end
try, eval('[a, 2] = 3'), catch err, disp(err), end
[p, q] = size(ones(2, 3)); disp([p q])
