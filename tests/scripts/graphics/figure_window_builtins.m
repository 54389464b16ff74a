% shg, refresh and setToolBarVisible on a figure window.
shg
f = gcf;
% The window is there from here on.
%!export 1 shown.png
disp(isgraphics(f))
try, x = shg, catch err, disp(err), end
try, shg(f), catch err, disp(err), end
ax = axes;
try, refresh(ax), catch err, disp(err), end
try, refresh({f, f}), catch err, disp(err), end
try, refresh(f, f), catch err, disp(err), end
refresh(f)
refresh
p = get(f, 'Position');
try, setToolBarVisible(f, 1), catch err, disp(err), end
try, setToolBarVisible(ax, false), catch err, disp(err), end
try, setToolBarVisible(f), catch err, disp(err), end
setToolBarVisible(f, false)
setToolBarVisible(f, false)
d = get(f, 'Position') - p;
disp(d(4))
disp(isequal(get(f, 'InnerPosition'), get(f, 'Position')))
setToolBarVisible(f, true)
disp(isequal(get(f, 'Position'), p))
% Asked before the window comes: the window takes the state, and its first report of its
% geometry leaves the height as the call made it.
g = figure;
q = get(g, 'Position');
setToolBarVisible(g, false)
r = get(g, 'Position');
disp(r(4) - q(4))
%!export 2 hidden.png
disp(isequal(get(g, 'Position'), r))
setToolBarVisible(g, true)
disp(get(g, 'Position') - r)
