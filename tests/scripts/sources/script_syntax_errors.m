% Syntax errors in scripts: their places and messages, whether a script defines functions or not
% (a comment naming one is enough to count), from the whole-file check or the statement parse.
try, open_row, catch err, disp(err), end
try, open_row_noted, catch err, disp(err), end
try, open_if, catch err, disp(err), end
try, open_rows, catch err, disp(err), end
try, imported_name, catch err, disp(err), end
after_row
