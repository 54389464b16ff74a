% Function handles from text, and the variable-name test.
f = str2func('@(x) x + 1');
f(2)
g = str2func('plus');
g(1, 2)
class(g)
isvarname('a1')
isvarname('1a')
isvarname(5)
try
  str2func('1 +')
catch err
  disp(err)
end
try
  str2func('')
catch err
  disp(err)
end
