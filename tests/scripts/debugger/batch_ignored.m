% A run without a terminal has no debug prompt: a breakpoint that is reached gives one warning
% for the whole run and the run goes on. Faulty conditions still report and count as reached.
dbstop('twice', 3)
dbon
y = twice(4)
y = twice(5)
dbcond('twice', 2, 'nosuchvar > 1')
y = twice(1)
dbcond('twice', 2, '[true false]')
y = twice(2)
dbcond('twice', 2, '7')
y = twice(3)
dbcond('twice', 2, 'v > 100')
y = twice(6)
dboff
dbbreaks
