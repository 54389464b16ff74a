% Polar lines drawn from their cached vertices: around the radial origin, and refreshed for every line set.
h = polarplot([0 pi/2], [1 1], 'Color', [1 0 0], 'LineWidth', 3);
set(gca, 'GridColor', 'none', 'RLim', [0.5 1]);
%!export 1 origin.png
figure;
h = polarplot([0 pi/2], [0.5 0.5], 'r', [pi 3*pi/2], [0.5 0.5], 'b', 'LineWidth', 3);
set(gca, 'GridColor', 'none', 'RLim', [0 1]);
set(h, 'RData', [1 1]);
%!export 2 both.png
