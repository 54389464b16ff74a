% scatter: series cut from the data shapes, sizes and colours, options, refusals and the data modes.
scatter([], []); disp(isempty(findobj('Type', 'figure')))
h = scatter(1:5, 1:5); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{1}, 'SizeData')), disp(get(h{1}, 'Type'))
h = scatter(2, 1:3); disp(size(h)), disp(get(h{3}, 'XData')), disp(get(h{3}, 'YData'))
X = reshape(1:12, 4, 3); h = scatter(X, X + 100); disp(size(h)), disp(get(h{2}, 'YData'))
M = reshape(1:12, 4, 3); h = scatter(1:3, M); disp(size(h)), disp(get(h{2}, 'YData'))
h = scatter(1:3, [1 2; 3 4; 5 6], 'filled'); disp(size(h)), disp(get(h{2}, 'YData'))
% A size matrix with one series of data: one object per column, sharing X and Y.
h = scatter(1:3, 4:6, [1 2; 3 4; 5 6]); disp(size(h)), disp(get(h{2}, 'SizeData')), disp(get(h{2}, 'XData'))
h = scatter(1, 2, [10 20 30]); disp(size(h)), disp(get(h{3}, 'SizeData'))
h = scatter(reshape(1:15, 5, 3), reshape(1:15, 5, 3), [10 20 30]); disp(size(h)), disp(get(h{1}, 'SizeData')), disp(get(h{3}, 'SizeData'))
% Sizes, colours and option texts.
x = 1:3; y = [2 4 6];
h = scatter(x, y, 50, 'filled'); disp(get(h{1}, 'SizeData')), disp(get(h{1}, 'MarkerEdgeColor')), disp(get(h{1}, 'MarkerFaceColor'))
h = scatter(x, y, 'filled', 'MarkerEdgeColor', 'k'); disp(get(h{1}, 'MarkerEdgeColor')), disp(get(h{1}, 'MarkerFaceColor'))
h = scatter(x, y, [], [1 0 0]); disp(get(h{1}, 'CData')), disp(get(h{1}, 'CDataMode'))
h = scatter(x, y, 36, 'r', 'LineWidth', 2); disp(get(h{1}, 'CData')), disp(get(h{1}, 'LineWidth'))
h = scatter(x, y, 36, [0 0 1], 'r'); disp(get(h{1}, 'CData'))
h = scatter(x, y, 36, [5 6 7]'); disp(get(h{1}, 'CData'))
h = scatter(x, y, 36, [1 0 0; 0 1 0; 0 0 1]); disp(size(get(h{1}, 'CData')))
h = scatter(x, y, 'd'); disp(get(h{1}, 'Marker'))
h = scatter(x, y, [1 NaN 3]); disp(get(h{1}, 'SizeData'))
h = scatter(int8(x), single(y)); disp(class(get(h{1}, 'XData'))), disp(get(h{1}, 'YData'))
h = scatter(x, y + 1i); disp(get(h{1}, 'YData'))
% Refusals, before any object is made.
n = numel(get(gca, 'Children'));
try, scatter(x, y, 'o', 10), catch err, disp(err), end
try, scatter(x, y, 1, 2, 3), catch err, disp(err), end
try, scatter(x, y, 0), catch err, disp(err), end
try, scatter(x, y, -1), catch err, disp(err), end
try, scatter(x, y, [1 2]), catch err, disp(err), end
try, scatter(x, [1 2]), catch err, disp(err), end
try, scatter(ones(2,2,2), 1:8), catch err, disp(err), end
try, scatter(x, 'abc'), catch err, disp(err), end
try, scatter(x, y, 36, [1.5 0 0]), catch err, disp(err), end
try, scatter(x, y, 36, [1 0]), catch err, disp(err), end
try, scatter(x, y, 'r-'), catch err, disp(err), end
try, scatter(x, y, 'q'), catch err, disp(err), end
try, scatter(x, y, 'o', 'r', 'filled', 'x'), catch err, disp(err), end
try, scatter(x), catch err, disp(err), end
try, [a, b] = scatter(x, y), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% Automatic colour, size and transparency.
figure; h = scatter(x, y); co = get(gca, 'ColorOrder');
disp(isequal(get(h{1}, 'CData'), co(1,:))), disp(get(h{1}, 'AlphaData'))
set(h{1}, 'SeriesIndex', 3); disp(isequal(get(h{1}, 'CData'), co(3,:)))
set(h{1}, 'SeriesIndex', size(co, 1) + 1); disp(isequal(get(h{1}, 'CData'), co(1,:)))
h = scatter(x, y, [10 20 30]); disp(get(h{1}, 'SizeDataMode')), set(h{1}, 'SizeDataMode', 'auto'); disp(get(h{1}, 'SizeData'))
set(h{1}, 'CData', [0 1 0]); set(h{1}, 'SeriesIndex', 5); disp(get(h{1}, 'CData')), disp(get(h{1}, 'CDataMode'))
hold on; h = scatter(x, y, 'SeriesIndex', 4); disp(isequal(get(h{1}, 'CData'), co(4,:)))
h2 = scatter(x, y); disp(get(h{1}, 'SeriesIndex') ~= get(h2{1}, 'SeriesIndex')), hold off
h = builtin::scatter(x, y); disp(size(h))
