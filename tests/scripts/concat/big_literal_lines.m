% Long literals in script files: the line of an error inside them, their values, and the line
% of an error after them.
try, rows2, catch err, disp(err), end
try, rows3, catch err, disp(err), end
rows1
