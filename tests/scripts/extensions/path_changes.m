% One call site, the path changed between its calls: each call reaches what the path gives then.
% Two modules of one name: folder a's sums (accum_naive), folder b's solves (tridiag_solve_ext).
root = fullfile(zelvararoot, 'scripts', 'modules');
folders = {'a', 'b'}; modules = {'accum_naive', 'tridiag_solve_ext'};
for i = 1:2
  mkdir(folders{i});
  copyfile(fullfile(root, [modules{i} '.zvxa64']), folders{i});
  movefile(fullfile(folders{i}, [modules{i} '.zvxa64']), fullfile(folders{i}, 'same_name.zvxa64'));
end
mkdir('c');
% A function file of the name in folder c.
fid = fopen(fullfile('c', 'same_name.m'), 'w'); fprintf(fid, 'function y = same_name(varargin)\ny = [7; 7; 7];\n'); fclose(fid);
addpath(fullfile(pwd, 'a'))
for k = 1:5
  if k == 2, addpath(fullfile(pwd, 'b')), end
  if k == 3, addpath(fullfile(pwd, 'c')), end
  if k == 4, rmpath(fullfile(pwd, 'c')), end
  if k == 5, rmpath(fullfile(pwd, 'b')), end
  try, disp(same_name(2, k, 2)'), catch err, disp(err), end
end
