% Source nested deeper than evaluation can follow stops with one error; the workspace stays and
% the next statement runs. 100000 nested parentheses and a 100000-branch elseif chain still work.
keep = 42;
texts = {['x = ' repmat('[', 1, 10000) '1' repmat(']', 1, 10000) ';'], ...
         ['x = ' repmat('{', 1, 30000) '1' repmat('}', 1, 30000) ';'], ...
         ['x = 1' repmat('+1', 1, 30000) ';'], ...
         ['x = true' repmat(' && true', 1, 30000) ';'], ...
         ['x = ' repmat('~', 1, 100000) '1;'], ...
         ['x = 1' repmat('''', 1, 100000) ';'], ...
         [repmat(sprintf('for i=1:1\n'), 1, 10000) 'x = 1;' repmat(sprintf('\nend'), 1, 10000)], ...
         [repmat(sprintf('while keep < 50\n'), 1, 30000) 'keep = 60;' repmat(sprintf('\nend'), 1, 30000)], ...
         ['f = @() ' repmat('~', 1, 100000) '1;']};
for k = 1:numel(texts)
  try
    eval(texts{k});
    disp('evaluated')
  catch e
    disp(e)
  end
end
x = 0;
eval(['x = ' repmat('(', 1, 100000) '7' repmat(')', 1, 100000) ';']);
disp(x)
n = 100000;
chain = ['if x == 0, y = 0;' repmat(' elseif x < 0, y = 1;', 1, n - 2) ' elseif x == n - 1, y = x; else, y = -1; end'];
x = n - 1;
eval(chain);
disp(y)
disp(keep)
