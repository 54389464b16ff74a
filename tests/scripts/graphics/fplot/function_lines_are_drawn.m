% fplot(@(x) x) over [0 1] in red, drawn and exported: the line runs corner to corner of the plot box.
h = fplot(@(x) x, [0 1], 'r', 'LineWidth', 2); set(gca, 'XLim', [0 1], 'YLim', [0 1], 'TickLength', [0 0]);
%!export 1 line.png
% fplot3 of a straight line seen from above, in blue.
figure; h = fplot3(@(t) t, @(t) t, @(t) 0*t, [0 1], 'b', 'LineWidth', 2); view(2);
set(gca, 'XLim', [0 1], 'YLim', [0 1], 'TickLength', [0 0]);
%!export 2 curve.png
% MeshDensity 1 draws nothing and warns once however often the figure is drawn.
figure; h = fplot(@sin, 'MeshDensity', 1);
%!export 3 warned.png
%!export 3 warned_again.png
