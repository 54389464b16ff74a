% An operator may write its result over an operand that nothing else holds (a temporary, or
% the variable being assigned); every other holder of the operand keeps its elements.
x = [1 2 3]; y = x;
x = x + 1;
disp(x), disp(y)

% Holders of the value: a cell, a struct field, a captured workspace, a slice, a caller.
a = [1 2 3]; c = {a}; s.f = a; g = @() a; p = a(2:3);
a = a .* 2;
disp(a), disp(c{1}), disp(s.f), disp(g()), disp(p)
b = [4 5 6];
r = add_one_to(b);
disp(r), disp(b)

% The target in a loop, the same operand twice, temporaries on either side.
x = [1 2 3];
for k = 1:3, x = x + 1; end
disp(x)
x = x + x; disp(x)
z = (x + 1) - 1; disp(z), disp(x)
z = 100 - (x ./ 2); disp(z)

% A result of another class or shape leaves the operand as it was.
w = int8([1 2 3]); w = w + 2.5; disp(class(w)), disp(w)
v = [1 2 3]; v = v + [10; 20]; disp(v)
t = [true false true]; t = t + t; disp(class(t)), disp(t)

% Comparisons and logical operators over a logical operand.
l = [1 0 1] > 0;
l = l == [true true false]; disp(class(l)), disp(l)
l = l | [false true false]; disp(l)
l = [true false true];
try
  l = l & [1 NaN 1];
catch e
  disp(e)
end
disp(l)

% A global: the function's update is what the workspace sees.
global G
G = [1 2];
q = grow_global(); G = G + 1;
disp(q), disp(G)
