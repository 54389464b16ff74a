% close: the current figure, figures by handle, number and Name, and all; refused forms touch nothing.
close
f = figure;
ax = axes;
try, close(1.5), catch err, disp(err), end
try, close(ax), catch err, disp(err), end
try, close({'all'}), catch err, disp(err), end
disp(isgraphics(f))
n = get(f, 'Number');
close(f)
disp(isgraphics(f))
g = figure;
disp(get(g, 'Number') == n)
k = figure('Name', 'My Plot');
try, close('my plot'), catch err, disp(err), end
close('My Plot')
disp([isgraphics(g) isgraphics(k)])
m = figure;
close ALL force
disp([isgraphics(g) isgraphics(m)])
f = figure;
close
disp(isgraphics(f))
