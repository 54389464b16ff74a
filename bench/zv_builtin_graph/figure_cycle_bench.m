% Run line by line by the test front-end: 100 figure/close cycles, then 1e4 set and 1e4 get of
% XLim on one axes, then 1e4 of set XLim each followed by get XTickLabel. Prints milliseconds for
% the whole loop.
t = tic; for k = 1:100, f = figure; close(f); end, fprintf('FigureClose100 %.3f ms\n', toc(t) * 1000);
ax = gca;
t = tic; for k = 1:10000, set(ax, 'XLim', [0 k]); end, fprintf('SetXLim1e4 %.3f ms\n', toc(t) * 1000);
t = tic; for k = 1:10000, v = get(ax, 'XLim'); end, fprintf('GetXLim1e4 %.3f ms\n', toc(t) * 1000);
fprintf('LastXLim %g %g\n', v(1), v(2));
t = tic; for k = 1:10000, set(ax, 'XLim', [0 k]); v = get(ax, 'XTickLabel'); end, fprintf('SetXLimGetTickLabel1e4 %.3f ms\n', toc(t) * 1000);
