% type and exist with files made, moved and removed after the path was set: each change is seen
% at once, in search order, whatever the kind of file. After a moment the registry watches the
% folders; the rehash then sets the watches.
addpath('first', 'second');
pause(0.3); rehash;
type f
type g
type second/f
% A plain file made in the later folder, then one in the earlier folder.
fid = fopen('second/h.txt', 'w'); fprintf(fid, 'h.txt of second\n'); fclose(fid);
type h.txt
fprintf('exist h.txt %d\n', exist('h.txt'));
fid = fopen('first/h.txt', 'w'); fprintf(fid, 'h.txt of first\n'); fclose(fid);
type h.txt
% Moved out of the path: the next folder's file, then nothing.
movefile('first/h.txt', 'trash/h1.txt');
type h.txt
movefile('second/h.txt', 'trash/h2.txt');
try, type h.txt, catch err, disp(err), end
fprintf('exist h.txt %d\n', exist('h.txt'));
% The exact name gone from the earlier folder: the first f.m; back under a new name: exact again.
movefile('first/f', 'trash/f');
type f
movefile('trash/f', 'second/f');
type f
% A folder of the name is no file; a file moved in over nothing is.
mkdir('first/k');
try, type k, catch err, disp(err), end
fprintf('exist k %d\n', exist('k'));
movefile('trash/keep', 'second/k');
type k
fprintf('exist k %d  keep %d\n', exist('k'), exist('keep'));
% The current folder comes first: a file made there, then moved away, is seen at once.
fid = fopen('f.m', 'w'); fprintf(fid, '%% f.m of the current folder\n'); fclose(fid);
type f
movefile('f.m', 'trash/f.m');
type f
try, type first, catch err, disp(err), end
try, type nosuch, catch err, disp(err), end
