% Moving and renaming files and folders, one at a time and by pattern.
cd('w')
mkdir('d/sub');
try, movefile('d', 'd/sub'), catch err, disp(err), end
try, movefile('d', 'd/later'), catch err, disp(err), end
try, movefile('a.txt'), catch err, disp(err), end
try, movefile('a.txt', 'a.txt'), catch err, disp(err), end
s = movefile('nosuch', 'x')
try, movefile('nosuch', 'x'), catch err, disp(err), end
[s, m] = movefile('a.txt', 'new.txt');
disp(+[s size(m) isfile('new.txt') isfile('a.txt')])
% An existing file is never overwritten by a rename.
try, movefile('new.txt', 'b.txt'), catch err, disp(err), end
[s, m] = movefile('new.txt', 'b.txt', 'f')
disp(+[isfile('new.txt') isfile('b.txt')])
% Into a folder that already holds a file of that name: copied over.
movefile('a2.txt', 'box');
disp(+[isfile('a2.txt') isfile('box/a2.txt')])
% A folder into a folder that holds a folder of its name: merged.
movefile('dir1', 'dir2');
disp(+[isfolder('dir1') isfile('dir2/dir1/one.txt') isfile('dir2/dir1/inner/two.txt') isfile('dir2/dir1/zero.txt')])
% Patterns match whole names: *.dat takes x.dat but not notes_dat, a* only names that begin with a.
movefile('*.dat', 'out')
disp(+[isfile('out/x.dat') isfile('notes_dat')])
s = movefile('zz*', 'out')
mkdir('a_folder');
movefile('a*', 'out2');
disp(+[isfolder('out2/a_folder') isfile('data.txt')])
try, movefile('nodir/*.m', 'x'), catch err, disp(err), end
try, [s, m] = movefile('nodir/*.m', 'x'), catch err, disp(err), end
try, movefile('', 'x'), catch err, disp(err), end
try, movefile('b.txt', 'c', 'x'), catch err, disp(err), end
try, movefile(['ab'; 'cd']), catch err, disp(err), end
try, movefile('a', 'b', 'f', 'g'), catch err, disp(err), end
try, [a, b, c] = movefile('b.txt', 'c'), catch err, disp(err), end
