% The commands that work only at a stop refuse outside one, with debug mode off and on.
dbstack
dbstep
dbstep in
dbnext
dbcont
dblist
dbtype 3
dbup
dbdown
dbframe(1)
dbast
dbcond('x > 1')
dbcond(3, 'x > 1')
dbquit
dbon
dbstack
dbstep
% in debug mode, but without a stop position: nothing is set
dbcond('x > 1')
dbcond(3, 'x > 1')
dbbreaks
debug off
dbstep
dbframe
dboff
