% What a name denotes: variable, search-path files, builtin, or nothing.
addpath('lib', 'lib2');
which x
which('x', '-ALL')
S = strrep(which('x', '-ALL'), pwd, '.')
x = 1;
which('x')
which('x', '-ALL')
S = strrep(which('x', '-ALL'), pwd, '.')
which disp
S = which('disp')
S = which('nosuch')
which('nosuch')
which("nosuch", "-ALL")
try, which('disp', '-all'), catch err, disp(err), end
try, which(1), catch err, disp(err), end
try, which('disp', 2), catch err, disp(err), end
try, which('a', '-ALL', 'b'), catch err, disp(err), end
try, which, catch err, disp(err), end
try, [a, b] = which('disp'), catch err, disp(err), end
