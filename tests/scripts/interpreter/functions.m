% Function files beside the script: inputs and outputs, their count errors, persistent
% counters, varargin/varargout, scripts, globals, recursion and error locations.
addtwo(1, 2)
disp(outer(2))
ho = @outer;
ho(3)
x = addtwo(3, 4);
disp(x)
try
  addtwo(1, 2, 3)
catch err
  disp(err)
end
try
  [p, q] = addtwo(1, 2);
catch err
  disp(err)
end
try
  v = noassign(1);
catch err
  disp(err)
end
noassign(1)
counter();
counter();
c = counter()
[a, b] = spread(1, 2, 3)
spread(5);
setup_vals
disp(sw)
global G
G = 1;
bump();
bump();
G
gx = 5;
global gx
gx
try
  persistent pz
catch err
  disp(err)
end
pick({1, 2, 3}, 2)
global H
H = @(k) step(k);
[hx, hy] = H(2)
try
  runaway(1);
catch err
  disp(err)
end
z = 1
failing()
