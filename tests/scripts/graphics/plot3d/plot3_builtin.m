% plot3: lines cut from vectors and matrices, LineSpecs and pairs, refusals, the view and NextPlot.
x = 1:5; y = [2 4 6 8 10]; z = [5 4 3 2 1];
h = plot3(x, y, z); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'MarkerIndices')), disp(get(h{1}, 'ZData'))
h = plot3(1:4, 1:4, reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{3}, 'ZData')), disp(get(h{3}, 'MarkerIndices'))
h = plot3((1:4)', (1:4)', reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{2}, 'ZData'))
h = plot3(1:4, 1:4, reshape(1:12, 3, 4)); disp(size(h)), disp(get(h{2}, 'ZData')), disp(get(h{2}, 'XData'))
h = plot3(1:3, 1:3, magic(3)); disp(size(h)), disp(get(h{1}, 'ZData'))
h = plot3([1 2 3; 4 5 6], [1 2 3; 4 5 6] * 10, [1 2 3; 4 5 6] * 100); disp(size(h)), disp(get(h{3}, 'YData')), disp(get(h{3}, 'ZData'))
h = plot3([1 2 3; 4 5 6], [1 2; 3 4; 5 6], [1 2 3; 4 5 6]); disp(get(h{2}, 'YData'))
h = plot3(int8(1:3), single([1 2 3]), [1+2i 2 3]); disp(class(get(h{1}, 'XData'))), disp(get(h{1}, 'ZData'))
% LineSpecs and pairs.
h = plot3(x, y, z, 'o'); disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineStyle'))
h = plot3(x, y, z, 'r--'); disp(get(h{1}, 'LineStyle')), disp(get(h{1}, 'Color')), disp(get(h{1}, 'MarkerEdgeColor')), disp(get(h{1}, 'ColorMode'))
h = plot3(x, y, z, 'o', x, y, z, 'LineWidth', 3); disp(get(h{1}, 'Marker')), disp(get(h{2}, 'Marker')), disp([get(h{1}, 'LineWidth') get(h{2}, 'LineWidth')])
h = plot3(x, y, z, 'MarkerIndices', [1 3], x, y, [z; z]'); disp(size(h)), disp(get(h{1}, 'MarkerIndices')), disp(get(h{3}, 'MarkerIndices'))
figure; h = plot3(x, y, z, 'SeriesIndex', 4); disp(get(h{1}, 'SeriesIndex')), disp(get(gca, 'NextSeriesIndex'))
h = plot3(x, y, z, 'seriesindex', 3); disp(get(h{1}, 'SeriesIndex')), disp(get(gca, 'NextSeriesIndex'))
% Nothing to draw.
ax = gca; h = plot3(ax, 'LineWidth', 2); disp(class(h)), disp(size(h))
h = plot3([], [], []); disp(size(h))
% Refusals change nothing.
cla; plot3(x, y, z); n = numel(get(gca, 'Children'));
try, plot3(x, y), catch err, disp(err), end
try, plot3(ax, x, y), catch err, disp(err), end
try, plot3(x, y, z, x, y), catch err, disp(err), end
try, plot3(true(1,3), 1:3, 1:3), catch err, disp(err), end
try, plot3(ones(2,2,2), 1:2, 1:2), catch err, disp(err), end
try, plot3(1:3, 1:4, 1:3), catch err, disp(err), end
try, plot3(1:3, ones(2,2), 1:3), catch err, disp(err), end
try, plot3(ones(2,3), ones(2,2), ones(2,3)), catch err, disp(err), end
try, plot3(x, y, z, 'q'), catch err, disp(err), end
try, plot3(x, y, z, 'MarkerIndices', 'a'), catch err, disp(err), end
try, plot3(x, y, 'r', z), catch err, disp(err), end
try, [a, b] = plot3(x, y, z), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% NextPlot: "replace" clears the axes once and sets the default view, "add" keeps both.
cla; view(2); plot(1:3); h = plot3(x, y, [z; z]'); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View'))
cla; plot(1:3); view(2); hold on; plot3(x, y, z); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View')), hold off
h = builtin::plot3(x, y, z); disp(size(h))
