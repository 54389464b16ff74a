% exist of names shadowed or hidden: a folder of the current folder against a function of the
% path, a file of the current folder against one of the path, a class folder, a private and a
% package function, a variable; and names made and removed between two calls. Each table is
% shown before the registry watches the folders and again after: the answers agree.
addpath('lib');
names = {'f', 'g', 'h', 'h.m', 'g.m', 'Shape', '@Shape', 'Shape.m', 'Solid', 'Solid.m', 'p', 'private', 'p.m', 'q', 'pkg', ...
         '+pkg', 'pkg.q', 'sub', 'data.txt', 'sub/data.txt', 'lib', 'nosuch'};
types = {'file', 'dir', 'class'};
show(names, types);
changes('unwatched');
pause(0.3); rehash;
disp('-- watched');
show(names, types);
changes('watched');
% A variable hides every other meaning; cleared, the function is back.
f = 3; g = 'x';
fprintf('variables: f %d  g %d  f file %d  g dir %d  f var %d\n', exist('f'), exist('g'), exist('f', 'file'), ...
        exist('g', 'dir'), exist('f', 'var'));
clear f g
fprintf('cleared: f %d  g %d  f var %d\n', exist('f'), exist('g'), exist('f', 'var'));
% The current folder's h.m first, the path's after it.
S = strrep(which('h', '-ALL'), pwd, '.')

function show(names, types)
  for k = 1:numel(names)
    n = names{k};
    codes = zeros(1, numel(types));
    for t = 1:numel(types)
      codes(t) = exist(n, types{t});
    end
    fprintf('%-13s %d  %d %d %d\n', n, exist(n), codes(1), codes(2), codes(3));
  end
end
function changes(when)
  % Made, seen, removed, seen gone: in the current folder and in a search-path folder.
  fid = fopen('made.txt', 'w'); fclose(fid);
  mkdir('madedir');
  fid = fopen('lib/made2.txt', 'w'); fclose(fid);
  mkdir('lib/madedir2');
  a = [exist('made.txt'), exist('madedir'), exist('made2.txt'), exist('madedir2'), exist('made2.txt', 'dir')];
  movefile('made.txt', 'trash/'); rmdir('madedir'); movefile('lib/made2.txt', 'trash/'); rmdir('lib/madedir2');
  b = [exist('made.txt'), exist('madedir'), exist('made2.txt'), exist('madedir2'), exist('made2.txt', 'file')];
  fprintf('%s: made %d %d %d %d %d  removed %d %d %d %d %d\n', when, a(1), a(2), a(3), a(4), a(5), b(1), b(2), ...
          b(3), b(4), b(5));
end
