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
% Builtin names, each also with its last letter dropped, a letter added and its first letter in
% capitals: only the builtin itself is one.
fns = {'i', 'j', 'pi', 'eps', 'abs', 'cos', 'exp', 'max', 'min', 'sum', 'eye', 'ones', 'zeros', ...
       'size', 'numel', 'disp', 'fprintf', 'sprintf', 'strcmp', 'strsplit', 'strjoin', 'regexp', ...
       'regexprep', 'cellfun', 'arrayfun', 'num2str', 'str2double', 'isempty', 'isfield', 'fieldnames', ...
       'struct', 'cell', 'floor', 'ceil', 'round', 'mod', 'rem', 'sqrt', 'sort', 'unique', 'find', ...
       'any', 'all', 'cumsum', 'prod', 'reshape', 'repmat', 'cat', 'horzcat', 'vertcat', 'length', ...
       'ndims', 'class', 'isa', 'double', 'single', 'int8', 'uint32', 'logical', 'char', 'upper', ...
       'lower', 'strtrim', 'fopen', 'fclose', 'fgetl', 'mkdir', 'rmdir', 'fileparts', 'fullfile', ...
       'exist', 'which', 'error', 'warning', 'tic', 'toc', 'rand', 'randn', 'linspace', 'isnumeric', ...
       'ischar', 'iscell', 'isstruct', 'containers.Map', 'feval', 'func2str', 'str2func', 'inputname'};
for k = 1:numel(fns)
  f = fns{k};
  fprintf('%s %d %d %d %d\n', f, exist(f), exist(f(1:end-1)), exist([f 'q']), exist([upper(f(1)) f(2:end)]));
end
