% ls runs the system's program with the texts as its own arguments; no shell reads them.
ls sub
list = ls('sub')
ls('-1', 'sub/one two.txt')
list = ls('-d', "sub")
try
  ls('sub/nothing; echo injected')
catch err
  disp(err)
end
try
  ls('sub', 3)
catch err
  disp(err)
end
try
  [a, b] = ls('sub');
catch err
  disp(err)
end
