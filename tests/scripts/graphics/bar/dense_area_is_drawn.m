% An area of 2e5 points that swing between 1 and 1.5 at every step fills everything up to 1.5 in
% each pixel column, however its points are thinned for drawing; its base stays at 0.
n = 2e5; y = 1 + 0.5*mod(1:n, 2);
h = area(1:n, y); set(h{1}, 'FaceColor', [1 0 0], 'EdgeColor', 'none');
set(gca, 'XLim', [1 n], 'YLim', [0 2], 'TickLength', [0 0]);
%!export 1 dense_area.png
