% histogram2 of 1e4 normal pairs as tiles, and as bars, exported: the tiles take the colormap's
% colours by count (the fullest bins the top of the map), the bars the series colour.
h = histogram2(randn(1e4, 1), randn(1e4, 1), 'DisplayStyle', 'tile'); colormap(gca, 'parula');
%!export 1 tiles.png
cla; h = histogram2(randn(1e4, 1), randn(1e4, 1), 'FaceColor', [1 0 0]);
%!export 1 bars.png
