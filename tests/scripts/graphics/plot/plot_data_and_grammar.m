% plot: series from vectors and matrices, the grammar's refusals, LineSpecs and call-wide pairs.
h = plot(1:3, [4 5 6]);
disp(class(h)), disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'MarkerIndices'))
h = plot(1:3, magic(3)); disp(size(h)), disp(get(h{3}, 'YData'))
h = plot(1:4, ones(3,4)); disp(size(h)), disp(get(h{2}, 'XData'))
h = plot([1 2 3; 4 5 6]); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = plot(int8([-128 127])); disp(class(get(h{1}, 'YData'))), disp(get(h{1}, 'YData'))
h = plot([1+2i, 3-1i]); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = plot(2, [1 2 3]); disp(size(h)), disp(get(h{1}, 'XData'))
h = builtin::plot([7 8]); disp(get(h{1}, 'YData'))
ax = gca; h = plot(ax); disp(class(h)), disp(size(h))
h = plot(zeros(1,0)); disp(size(h))
plot(1:3);
% Refusals change nothing.
try, plot([1 2], [1 2 3]), catch err, disp(err), end
try, plot(1:3, ones(2,2)), catch err, disp(err), end
try, plot(1, ones(2,2)), catch err, disp(err), end
try, plot(ones(3,2), ones(2,3)), catch err, disp(err), end
try, plot(true(3,1)), catch err, disp(err), end
try, plot('abc'), catch err, disp(err), end
try, plot(1:3, [1 2 3], 'LineWidth'), catch err, disp(err), end
try, plot(ones(2,2,2)), catch err, disp(err), end
try, plot(1:3, 'r', 4), catch err, disp(err), end
try, plot(1:3, [1 2 3], 'r', 'abc'), catch err, disp(err), end
try, plot(1:3, 'MarkerIndices', 'x'), catch err, disp(err), end
try, [a, b] = plot(1:3), catch err, disp(err), end
try, plot(), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
% LineSpecs and pairs.
h = plot(1:3, [1 2 3], 'o'); disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineStyle'))
h = plot(1:3, [1 2 3], 'LineWidth', 2); disp(get(h{1}, 'LineWidth'))
h = plot(1:3, [1 2 3], 'markerINDICES', [1 3]); disp(get(h{1}, 'MarkerIndices'))
h = plot(1:3, [1 2 3], 'MarkerIndices', []); disp(size(get(h{1}, 'MarkerIndices')))
h = plot(1:2, [1 2], '--', 1:2, [3 4], 3:4, [5 6], 'r:'); disp(size(h))
disp(get(h{1}, 'LineStyle')), disp(get(h{2}, 'LineStyle')), disp(get(h{3}, 'Color'))
plot([1+1i 2], [1 2], [1 2], [3 4]);
% A LineSpec colour is the caller's: a SeriesIndex pair does not recolour it.
h = plot(1:3, 'r', 'SeriesIndex', 2); disp(get(h{1}, 'Color')), disp(get(h{1}, 'ColorMode')), disp(get(h{1}, 'SeriesIndex'))
% An explicit SeriesIndex uses up no automatic index.
cla; plot(1:3); n = get(gca, 'NextSeriesIndex');
hold on; plot([1 2; 3 4], 'SeriesIndex', 5); hold off
disp(get(gca, 'NextSeriesIndex') == n)
% A call that fails once its first line exists leaves the next plot replacing the axes' lines.
cla; plot(1:3);
try, plot([1 2; 3 4], 'MarkerIndices', [0 1]), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
plot(1:2); disp(numel(get(gca, 'Children')))
