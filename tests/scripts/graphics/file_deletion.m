% delete on files: warnings for what it cannot delete, patterns over regular files only, and the recycle switch.
delete('nosuch.txt')
mkdir('sub.tmp')
delete('sub.tmp')
fclose(fopen('a.tmp', 'w'));
fclose(fopen('b.tmp', 'w'));
fclose(fopen('keep.txt', 'w'));
delete('*.tmp')
disp([exist('a.tmp', 'file') exist('b.tmp', 'file') exist('keep.txt', 'file') exist('sub.tmp', 'dir')])
delete('nothing/*.tmp')
fclose(fopen('c.tmp', 'w'));
fclose(fopen('d.tmp', 'w'));
try, delete('c.tmp', 5, 'd.tmp'), catch err, disp(err), end
disp([exist('c.tmp', 'file') exist('d.tmp', 'file')])
disp(recycle)
s = recycle('ON')
disp(recycle)
recycle off
disp(recycle)
try, recycle('maybe'), catch err, disp(err), end
try, recycle(''), catch err, disp(err), end
try, recycle(1), catch err, disp(err), end
try, recycle('on', 'off'), catch err, disp(err), end
disp(recycle)
