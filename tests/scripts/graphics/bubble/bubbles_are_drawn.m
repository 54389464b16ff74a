% A failed bubblechart closes the figure it made; bubblechart(1:3,1:3,[1 5 10]) exported: three
% translucent circles growing with their sizes, the largest inside the widened limits.
try, bubblechart(1:3, 4:6, 7:9, 'CData', [1 2]), catch err, disp(err), end
pause(0.2); disp(isempty(findobj('Type', 'figure')))
h = bubblechart(1:3, 1:3, [1 5 10]); disp(round(255 * get(h{1}, 'CData'))), disp(get(h{1}, 'MarkerFaceAlpha'))
%!export 1 bubbles.png
