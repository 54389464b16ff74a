% An error raised in a method called from a function, not caught: its message and every
% caller's location are shown and the run ends.
g = Gauge(1);
disp(g.twice(0));
report_chain(g)
disp('not reached');
