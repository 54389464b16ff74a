% Copying files and folders with the system copy program.
mkdir('dest');  % an empty folder cannot be kept with the fixture files
[s, m, id] = copyfile('a.txt', 'new.txt')
try, copyfile('a.txt', 'new.txt'), catch err, disp(err), end
% Names holding blanks, quotes, ';' and '$' are copied as named.
copyfile('we ird;$x.txt', 'dest');
copyfile("it's.txt", 'dest');
disp(+[isfile('dest/we ird;$x.txt') isfile("dest/it's.txt")])
[s, m] = copyfile('tree', 'dest')
disp(+isfile('dest/tree/in/t.txt'))
% Over an existing file.
copyfile('a.txt', 'dest/we ird;$x.txt');
d = dir('dest/we ird;$x.txt'); disp(d.bytes)
% The copy program fails: d/a.txt is a folder, so a.txt cannot land there.
[s, m, id] = copyfile('a.txt', 'd')
try, copyfile('a.txt', 'd'), catch err, disp(err), end
[s, m, id] = copyfile('tree', 'a.txt')
try, copyfile('tree', 'a.txt'), catch err, disp(err), end
[s, m] = copyfile('nosuch', 'nowhere')
[s, m, id] = copyfile('a.txt', 'missing/x')
try, copyfile('a.txt', 'missing/x'), catch err, disp(err), end
try, copyfile(1), catch err, disp(err), end
try, copyfile('a', 2), catch err, disp(err), end
try, copyfile('a', 'b', 'c'), catch err, disp(err), end
