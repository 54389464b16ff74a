% Program text run as typed, indirect calls, the workspace builtins, and the current folder.
t = 'c = 5';
eval(t)
y = eval('1+2')
e = 'two(4)';
[m, n] = eval(e)
s = evalc('disp(42)');
disp(s)
inner_text = evalc('z = evalc(''disp(1)'');');
disp(isempty(inner_text))
assignin('base', 'nv', 11);
nv
q = feval(@(a) a * 2, 4)
feval('disp', 3)
w = feval('plus', 1, 2)
[f1, f2] = feval('two', 5)
try
  x = 5;
  feval('x')
catch err
  disp(err)
end
clear nv
try
  nv
catch err
  disp(err)
end
here = pwd
cd('sub')
pwd
inner()
cd(here)
pwd
try
  y = eval('x = 3');
catch err
  disp(err)
end
eval('a = 1; qq; b = 2')
