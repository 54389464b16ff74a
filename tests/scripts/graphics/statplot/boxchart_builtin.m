% boxchart: boxes from columns or groups, their statistics and limits, refusals that make nothing.
f = figure;
h = boxchart([]); disp(size(h)), disp(numel(get(gca, 'Children')))
h = boxchart(5); b = h{1}; disp(get(b, 'XData')), disp(get(b, 'Type'))
ax = gca; disp(get(ax, 'XLim')), disp(get(ax, 'YLim'))
cla;
h = boxchart(reshape(1:30, 10, 3)); disp(size(h)), disp(get(h{1}, 'XData'))
cla;
h = boxchart([3 1 3 2], [10 20 30 40]); disp(get(h{1}, 'XData'))
cla;
h = boxchart([1 1 2], [5; 6; 7]); disp(size(get(h{1}, 'YData')))
% Refusals leave the axes as they were.
cla; n = numel(get(gca, 'Children'));
try, boxchart(gca), catch err, disp(err), end
try, boxchart(1:3, 1:3, 1:3), catch err, disp(err), end
try, boxchart(ones(2,2,2)), catch err, disp(err), end
try, boxchart(ones(2,2), 1:4), catch err, disp(err), end
try, boxchart(1:3, 1:4), catch err, disp(err), end
try, boxchart(true(3,1)), catch err, disp(err), end
try, boxchart(gca, 1:3, {1, 2, 3}), catch err, disp(err), end
try, boxchart(1:3, 'BoxWidth', 5), catch err, disp(err), end
try, boxchart(1:3, 'SeriesIndex', 2.5), catch err, disp(err), end
try, [a, b] = boxchart(1:3), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% A leading axes converts a logical ydata.
h = boxchart(gca, true(3,1)); disp(class(get(h{1}, 'YData')))
% Complex data: one warning, the real parts.
cla; h = boxchart([1+2i 3 5]); disp(get(h{1}, 'YData'))
% SeriesIndex leaves NextSeriesIndex; orientation swaps the limits.
cla; k = get(gca, 'NextSeriesIndex');
h = boxchart([1 2 3 10], 'SeriesIndex', 4); disp(get(gca, 'NextSeriesIndex') == k), disp(get(h{1}, 'SeriesIndex'))
cla; h = boxchart([1 2 3 4], 'Orientation', 'horizontal'); axis tight; disp(get(gca, 'XLim')), disp(get(gca, 'YLim'))
set(h{1}, 'Orientation', 'vertical'); axis tight; disp(get(gca, 'XLim')), disp(get(gca, 'YLim'))
% YData of the same size recomputes; another size is refused.
cla; h = boxchart([1 2; 3 4; 5 6]); axis tight; disp(get(gca, 'YLim'))
set(h{1}, 'YData', [10 20; 30 40; 50 70]); axis tight; disp(get(gca, 'YLim'))
set(h{1}, 'Tag', 'x'); disp(get(h{1}, 'Tag'))
try, set(h{1}, 'YData', [1 2 3]), catch err, disp(err), end
% A column that is all NaN draws no box and adds nothing to the limits.
cla; h = boxchart([1 NaN; 2 NaN; 3 NaN]); axis tight; disp(get(gca, 'XLim')), disp(get(gca, 'YLim'))
% NaN groups are dropped; Inf is left out of its box.
cla; h = boxchart([1 NaN 2 2], [4 100 6 Inf]); axis tight; disp(get(gca, 'XLim')), disp(get(gca, 'YLim'))
