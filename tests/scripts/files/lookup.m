% What names stand for: variables, builtins, folders, files and search-path entries.
x = 1;
mkdir('folder/inner');
names = {'x', 'if', 'sin', 'folder', 'folder/inner', 'inner', 'data.csv', ...
         'helperfn', 'helperfn.m', 'other/helperfn.m', 'nosuch', 'nosuch.csv', '', 'pkg'};
for k = 1:numel(names)
  fprintf('%-16s %d\n', names{k}, exist(names{k}));
end
% The current folder's own name, and the last part of its path, count as folders.
[~, n, e] = fileparts(pwd);
fprintf('own name %d\n', exist([n e]));
sin = 3;
fprintf('variable named like a builtin %d\n', exist('sin'));
types = {'builtin', 'var', 'dir', 'file', 'class'};
for k = 1:numel(types)
  fprintf('%-8s x %d  cos %d  folder %d  data.csv %d\n', types{k}, exist('x', types{k}), ...
          exist('cos', types{k}), exist('folder', types{k}), exist('data.csv', types{k}));
end
bad = {{'x', 'Var'}, {['ab'; 'cd']}, {'x', 5}, {}, {'a', 'b', 'c'}};
for k = 1:numel(bad)
  try
    exist(bad{k}{:});
  catch err
    disp(err)
  end
end
% Reserved words are builtins; words close to one are not.
words = {'break', 'case', 'catch', 'classdef', 'continue', 'else', 'elseif', 'end', 'for', 'function', ...
         'global', 'if', 'otherwise', 'persistent', 'return', 'switch', 'try', 'while', ...
         'fo', 'ends', 'End', 'functions', 'iff', 'b', 'whilex', 'elsei', 'cas', 'returns'};
for k = 1:numel(words), fprintf('%s %d  ', words{k}, exist(words{k})); end
fprintf('\n');
