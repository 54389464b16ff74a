% A conditional breakpoint on a line of member reads in a loop (y = q.b, which runs in place
% outside debug mode) is asked each time the debugged run reaches the line, on every pass.
global hits
hits = 0;
dbstop('reads_b', 3)
dbcond('reads_b', 3, 'tally_hit()')
dbon
reads_b
dboff
disp(hits)
disp(y)
% The same loop again outside debug mode.
reads_b
disp(y)
