% Names that are both search-path folders and entries: a folder wins for exist; its tail may
% have several parts; path changes are seen at once.
addpath('lib/tools', 'lib/other', 'lib/deep/a/b');
names = {'tools', 'fn', 'step', 'b', 'a/b', 'deep/a/b', 'deep/b', 'b/', 'lib/tools', 'x/tools', ...
         'tools.m', 'step.m', 'nosuch', 'disp'};
for k = 1:numel(names)
  fprintf('%-9s %d  dir %d  file %d\n', names{k}, exist(names{k}), exist(names{k}, 'dir'), exist(names{k}, 'file'));
end
rmpath(fullfile(pwd, 'lib/tools'));
fprintf('after rmpath: tools %d  fn %d\n', exist('tools'), exist('fn'));
addpath('lib/tools');
fprintf('after addpath: tools %d  fn %d\n', exist('tools'), exist('fn'));
rmpath(fullfile(pwd, 'lib/deep/a/b'));
fprintf('after rmpath: b %d  a/b %d  step %d\n', exist('b'), exist('a/b'), exist('step'));
% type of a script, of a plain file named like a folder, of a builtin and of a missing name.
addpath('lib/deep/a/b');
type step
type b
try, type disp, catch err, disp(err), end
try, type nosuch.m, catch err, disp(err), end
% In a current folder that was removed, a missing name is 0, not an error.
here = pwd;
mkdir('gone'); cd('gone'); rmdir(fullfile(here, 'gone'));
fprintf('removed folder: nosuch %d  sin %d\n', exist('nosuch'), exist('sin'));
cd(here);
% Each call's code is a value of its own: earlier results, held or pending, keep theirs.
x = exist('sin'); y = exist('nosuch'); z = x; w = exist('fn');
fprintf('held: %d %d %d %d\n', x, y, z, w);
codes = zeros(1, numel(names));
for k = 1:numel(names), codes(k) = exist(names{k}); end
disp(codes)
fprintf('pending: %d %d\n', exist('sin') + 10 * exist('nosuch') + 100 * exist('tools'), [exist('fn') exist('sin')] * [1; 10]);
