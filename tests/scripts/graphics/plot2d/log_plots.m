% loglog, semilogx and semilogy: scales, series, warnings and the grammar's refusals.
semilogx(1:10, 1:10); ax = gca;
disp(get(ax, 'XScale')), disp(get(ax, 'XMinorTick')), disp(get(ax, 'YScale'))
cla reset; semilogy(1:10, 1:10);
disp(get(gca, 'XScale')), disp(get(gca, 'YScale')), disp(get(gca, 'YMinorTick'))
cla reset; loglog(1:10, 1:10);
disp({get(gca, 'XScale'), get(gca, 'XMinorTick'), get(gca, 'YScale'), get(gca, 'YMinorTick')})
h = loglog(magic(3), magic(3)); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{2}, 'XData'))
h = semilogx(magic(3), [1 2 3]); disp(size(h)), disp(get(h{3}, 'XData'))
h = semilogy([1 2 3], [1 2; 3 4; 5 6]); disp(size(h)), disp(get(h{2}, 'YData'))
h = loglog([1 2 3]', [4 5 6]'); disp(size(get(h{1}, 'XData'))), disp(get(h{1}, 'MarkerIndices'))
h = loglog([4 5; 6 7]); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
cla reset; h = loglog('LineWidth', 2); disp(size(h)), disp(get(gca, 'XScale')), disp(get(gca, 'YScale'))
% Warnings: negative values on a logarithmic axis, complex data in a pair.
semilogx([-1 1 10], [1 2 3]);
semilogy([-1 1 10], [1 2 3]);
loglog([0 1 NaN], [1 2 3]);
h = loglog([1+2i, 3+4i]); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = loglog([1+2i, 3+4i], [5 6]); disp(get(h{1}, 'XData'))
% LineSpecs: the later text parsed first, markers alone draw no line.
h = loglog(1:3, 1:3, 'o'); disp(get(h{1}, 'LineStyle'))
h = loglog(1:3, 1:3, 'r', '--'); disp(get(h{1}, 'Color')), disp(get(h{1}, 'LineStyle'))
h = loglog(1:3, 'g', 1:2, [3 4]); disp(size(h)), disp(get(h{1}, 'Color')), disp(get(h{2}, 'XData'))
h = loglog(1:3, 1:3, 'MarkerIndices', [1 3]); disp(get(h{1}, 'MarkerIndices'))
% Refusals create no line.
cla reset;
try, loglog(1:3, [1 2 3], 'foo'), catch err, disp(err), end
try, loglog(1:3, [1 2 3], 'foo', 1:2, 1:2), catch err, disp(err), end
try, loglog([1 2 3], 'r', 'g'), catch err, disp(err), end
try, loglog(1:3, 1:3, 1:3), catch err, disp(err), end
try, loglog('r', 1:3), catch err, disp(err), end
try, loglog(true(1,3)), catch err, disp(err), end
try, loglog(1:3, {1}), catch err, disp(err), end
try, loglog(1:3, 1:4), catch err, disp(err), end
try, loglog(ones(2,3), ones(3,2)), catch err, disp(err), end
try, loglog(ones(2,2,2)), catch err, disp(err), end
try, [a, b] = loglog(1:3), catch err, disp(err), end
try, loglog(), catch err, disp(err), end
try, loglog(gca), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
% An axes argument and an explicit SeriesIndex.
cla reset; ax = gca; loglog(1:3); n = get(ax, 'NextSeriesIndex');
hold on; h = loglog(ax, 1:3, 1:3, 'SeriesIndex', 4); hold off
disp(get(ax, 'NextSeriesIndex') == n), disp(get(h{1}, 'SeriesIndex'))
