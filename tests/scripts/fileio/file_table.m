% Identifiers: 3 upward, -1 with the system's text, renumbering after fclose('all').
[f, m] = fopen('nosuch.txt')
a = fopen('a.txt', 'w')
b = fopen('b.txt', 'w')
c = fopen('c.txt', 'w')
fclose(b)
d = fopen('d.txt', 'w')
ids = fopen('all')
[name, perm] = fopen(a)
[name, perm] = fopen(1)
[name, perm] = fopen(99)
fclose(b)
fclose(1)
fclose('all')
e = fopen('a.txt', 'r')
fopen('all', 'r')
fclose('all');
fopen('all')
% fprintf through the table; fileread sees what was flushed.
fid = fopen('five.txt', 'wt');
n = fprintf(fid, '%d\n', 5)
fclose(fid);
t = fileread('five.txt');
double(t)
[fid, msg] = fopen('a.txt', 'q')
fid = fopen('a.txt', '')
% A NUL byte in a name does not open the file named by the bytes before it.
[fid, msg] = fopen(['a.txt' 0 'x'])
try, fileread(['five.txt' 0 'x']), catch err, disp(err), end
try, fclose('ALL'), catch err, disp(err), end
try, fclose('x'), catch err, disp(err), end
try, fclose(3, 4), catch err, disp(err), end
try, fopen(3.5), catch err, disp(err), end
try, fopen('a.txt', 5), catch err, disp(err), end
try, fprintf(7, '%d', 1), catch err, disp(err), end
% An identifier beyond 32 bits never reaches the file whose low bits it shares.
fid = fopen('a.txt')
try, fprintf(2^32 + fid, 'x'), catch err, disp(err), end
try, fread(2^32 + fid), catch err, disp(err), end
try, fgetl(2^32 + fid), catch err, disp(err), end
[name, perm] = fopen(2^32 + fid)
fclose(2^32 + fid)
fclose(fid)
