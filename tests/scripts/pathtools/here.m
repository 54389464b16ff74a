% exist of names in the current folder made, moved and removed after the path was set: each
% change is seen at once. After a moment the registry watches the folders; the rehash then sets
% the watches.
addpath('lib');
cd('work');
pause(0.3); rehash;
names = {'sub', 'data.csv', 'work', '.', '..', 'sub/', './sub', 'g', 'new', 'new.txt', 'later', ''};
show = @(when) fprintf('%-7s %s\n', when, strjoin(cellfun(@(n) sprintf('%s=%d', n, exist(n)), names, ...
                                              'UniformOutput', false), ' '));
show('start');
mkdir('new'); fid = fopen('new.txt', 'w'); fclose(fid);
mkdir('g');
show('made');
movefile('new', 'later'); movefile('new.txt', '../gone.txt'); rmdir('g');
show('moved');
fprintf('dir %d %d  file %d %d\n', exist('later', 'dir'), exist('data.csv', 'dir'), exist('later', 'file'), ...
        exist('data.csv', 'file'));
cd('sub');
fprintf('in sub: sub %d  work/sub %d  data.csv %d  later %d\n', exist('sub'), exist('work/sub'), ...
        exist('data.csv'), exist('later'));
% A current folder removed: its own name is no folder any more.
top = pwd;
mkdir('gone'); cd('gone'); rmdir(fullfile(top, 'gone'));
fprintf('removed folder: gone %d  sub/gone %d  nosuch %d\n', exist('gone'), exist('sub/gone'), exist('nosuch'));
cd(top);
