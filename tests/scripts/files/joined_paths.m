% Joining path parts with '/' and tidying the result.
disp(fullfile('a', 'b', 'c.txt'))
disp(fullfile('a/', '/b'))
disp(fullfile('/', 'usr'))
disp(fullfile('a', '', 'b'))
disp(fullfile('a', './b'))
disp(fullfile('./a'))
disp(fullfile('a', '.'))
disp(fullfile('a', '..', 'b'))
disp(fullfile('a', '.', '.', 'b'))
disp(fullfile('//srv', 'x'))
disp(fullfile('a', 'b/'))
disp(fullfile('a', 'b//'))
disp(fullfile([97 98], 'c'))
% Trailing blanks of later parts go for string inputs only.
fprintf('[%s]\n', fullfile("a", "b  "));
fprintf('[%s]\n', fullfile('a', 'b  '));
fprintf('[%s]\n', fullfile("a", "  "));
c = fullfile({'a','b'}, 'x')
s = fullfile(["a"; "b"], {'x'; 'y'})
e = fullfile({}, 'a')
disp(filesep)
bad = {{{'a','b'}, {'x';'y'}}, {'p', {'a','b'}, {'x';'y';'z'}}, {['ab';'cd']}, {true}, {}};
for k = 1:numel(bad)
  try
    fullfile(bad{k}{:});
  catch err
    disp(err)
  end
end
try
  filesep(1);
catch err
  disp(err)
end
