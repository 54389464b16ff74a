% Breakpoints set, replaced, listed and cleared while debug mode is off: the line check against
% the file's length, command names and paths, conditional breakpoints, and argument errors.
dbstop('five', 6)
dbstop('five', 5)
dbstop('twice', 5)
dbstop('twice', 6)
dbstop('five.m', 2)
dbstop five 3
dbstop('five', 3)
dbcond('five', 3, 'x > 1')
dbcond('twice', 2, 'v == 2')
dbstop('five', 0)
dbbreaks
% an unconditional breakpoint replaces the conditional one on its line
dbstop('five', 3)
dbclear('five', 5)
dbclear('five', 5)
dbclear five 0
dbbreaks
dbstop('nosuch', 2)
dbstop('nosuch.m', 2)
dbstop('five', true)
dbstop(3, 3)
dbcond('nosuch', 2, 'x')
try
  dbstop('five', 'abc')
catch err
  disp(err)
end
try
  list = dbbreaks();
catch err
  disp(err)
end
% without a stop position the forms for the file being debugged do nothing
dbstop(2)
dbclear(2)
dbclear
dbbreaks
dbstop('five', 5)
dbbreaks
