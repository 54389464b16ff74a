% Empty data create nothing: no line, no figure, no output.
line([], []);
line(zeros(0,3), zeros(0,3));
disp(isempty(findobj('Type', 'figure')))
h = 1; h = line([], []); disp(h)
