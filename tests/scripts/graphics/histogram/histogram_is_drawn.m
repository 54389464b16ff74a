% histogram(randn(1e4,1)) drawn in red over fixed limits and exported: the bar tops rise from the
% tails to the middle and fall again (the red box of a strip at x = -2, 0 and 2).
h = histogram(randn(1e4, 1)); set(h{1}, 'FaceColor', [1 0 0], 'FaceAlpha', 1, 'EdgeColor', 'none');
set(gca, 'XLim', [-4 4], 'YLim', [0 1000], 'TickLength', [0 0]);
%!export 1 histogram.png
