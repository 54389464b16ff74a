% With the developer setting on, the terminal prefix is split into words and started without a
% shell: shell syntax in it is no command, and a program that cannot be started is reported.
try, start_gdb('/nonexistent/terminal -e'), catch err, disp(err), end
try, start_gdb('true; touch injected'), catch err, disp(err), end
try, ls('injected'), catch err, disp(err), end
start_gdb('true')
disp('returned')
