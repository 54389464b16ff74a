% A failed bubblechart closes the figure it made; bubblechart(1:3,1:3,[1 5 10]) exported: three
% translucent circles growing with their sizes, the largest inside the widened limits.
try, bubblechart(1:3, 4:6, 7:9, 'CData', [1 2]), catch err, disp(err), end
% The figure's window closes on the GUI thread: wait for it, a loaded machine can take a while.
for k = 1:100, if isempty(findobj('Type', 'figure')), break, end, pause(0.05), end
disp(isempty(findobj('Type', 'figure')))
h = bubblechart(1:3, 1:3, [1 5 10]); disp(round(255 * get(h{1}, 'CData'))), disp(get(h{1}, 'MarkerFaceAlpha'))
%!export 1 bubbles.png
