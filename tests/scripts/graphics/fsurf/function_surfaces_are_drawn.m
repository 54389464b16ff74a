% fsurf(@(x,y) x.*y) seen from above over a gray colormap in the whole plot box.
h = fsurf(@(x,y) x.*y, [0 1], 'EdgeColor', 'none'); view(2); colormap(gray);
set(gca, 'XLim', [0 1], 'YLim', [0 1], 'TickLength', [0 0]);
%!export 1 surface.png
% fmesh in red: lines only, the white faces hidden behind nothing.
figure; h = fmesh(@(x,y) x + y, [0 1], 'r', 'MeshDensity', 5); view(2);
set(gca, 'XLim', [0 1], 'YLim', [0 1], 'TickLength', [0 0]);
%!export 2 mesh.png
% Contours on the plane of the lowest height, without faces or edges.
figure; h = fsurf(@(x,y) x + y, [0 1], 'ShowContours', 'on', 'FaceColor', 'none', 'EdgeColor', 'none'); view(2);
colormap([1 0 0; 1 0 0]); set(gca, 'XLim', [0 1], 'YLim', [0 1], 'TickLength', [0 0]);
%!export 3 contours.png
% MeshDensity 1 draws nothing and warns once however often the figure is drawn.
figure; h = fsurf(@(x,y) x.*y, 'MeshDensity', 1);
%!export 4 warned.png
%!export 4 warned_again.png
