% A folder is not a file: fopen fails with the system's text and uses up no identifier,
% fileread says what the name is.
mkdir('sub');
[f, m] = fopen('sub')
[f, m] = fopen('sub', 'r+')
[f, m] = fopen('sub/', 'w')
disp(fopen('all'))
f = fopen('x.txt', 'w')
fclose(f);
try, fileread('sub'), catch err, disp(err), end
try, fileread('sub/'), catch err, disp(err), end
