% Building extension modules and unloading them.
root = zelvararoot;
show = @(t) disp(strrep(t, root, '<root>'));
show(evalc('zvx -n x.c'))
show(evalc('zvx -c a.cpp b.c -n'))
show(evalc('zvx -v -plugin -g -O q.cc -DN=1 -Iinc -Llib -lm CFLAGS=-Wall LDLIBS=-lrt -n'))
show(evalc('zvx -q -output m.zvxa64 x.c -n'))
% Names the shell would read otherwise reach it as one word each.
show(evalc('zvx -n ''a;touch hacked;.c'' ''b c.cpp'' -output ''$(touch hacked)'''))
try, evalc('zvx(''a;touch hacked;.c'')'); catch, end  % the compiler fails: no such file
disp(+isfile('hacked'))
try, zvx -Wall x.c, catch err, disp(err), end
try, zvx x.f90, catch err, disp(err), end
try, zvx lib.old/file, catch err, disp(err), end
try, zvx -I x.c, catch err, disp(err), end
try, zvx x.c -output, catch err, disp(err), end
try, zvx CC= x.c, catch err, disp(err), end
try, zvx -n, catch err, disp(err), end
try, r = zvx('x.c'), catch err, disp(err), end
try, zvx(1), catch err, disp(err), end
% A real build: the module is called, rebuilt and reloaded.
% Scripts see new files in the current folder after rehash.
zvx -q gw.cpp CXXFLAGS=-DVALUE=1
rehash
disp(gw)
zvx -q gw.cpp CXXFLAGS=-DVALUE=2
disp(gw)
% Replaced outside the builder: the old module stays until clear_zvx.
mkdir('new'); mkdir('old');
zvx -q gw.cpp CXXFLAGS=-DVALUE=3 -output new/gw
movefile('gw.zvxa64', 'old');
movefile('new/gw.zvxa64', '.');
% A file written in the same clock tick as the folder's next look counts as changed: let the
% tick pass, so the replacement is older than the rehash.
pause(0.05)
rehash
disp(gw)
try, clear_zvx('gw', 5), catch err, disp(err), end
disp(gw)
clear_zvx('gw', 'gw', 'nothing_loaded')
disp(gw)
try, clear_zvx, catch err, disp(err), end
try, r = clear_zvx('gw'), catch err, disp(err), end
