% polarhistogram of 1e4 angles in red wedges, exported: the wedges fill the first half turn
% (where the angles are) and leave the second half empty.
h = polarhistogram(rand(1e4, 1) * pi, 8); set(h{1}, 'FaceColor', [1 0 0], 'FaceAlpha', 1, 'EdgeColor', 'none');
%!export 1 wedges.png
