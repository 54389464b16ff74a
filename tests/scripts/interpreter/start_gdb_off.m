% start_gdb checks its arguments, then refuses unless the developer setting turns it on.
try, start_gdb('a', 'b'), catch err, disp(err), end
try, x = start_gdb, catch err, disp(err), end
try, start_gdb(5), catch err, disp(err), end
try, start_gdb, catch err, disp(err), end
try, start_gdb('konsole -e'), catch err, disp(err), end
