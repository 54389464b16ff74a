% stairs: objects holding the data points, the staircase coordinates, shape checks.
h = stairs([4 5 6]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
[xb, yb] = stairs([4 5 6]); disp(xb'), disp(yb')
[xb, yb] = stairs(5); disp([xb yb])
[xb, yb] = stairs([1 2 3; 4 5 6; 7 8 9]); disp(size(xb)), disp(yb(:, 2)')
[xb, yb] = stairs([]); disp(size(xb)), disp(size(yb))
h = stairs([1 2 3; 4 5 6; 7 8 9]); disp(size(h)), disp(get(h{3}, 'YData'))
h = stairs(1:3, [4 5 6]'); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = stairs([1 2 3], magic(3)); disp(size(h)), disp(get(h{2}, 'XData'))
h = stairs(ones(2, 2), [1 2; 3 4]); disp(size(h)), disp(get(h{2}, 'YData'))
h = stairs(2, 3); disp([get(h{1}, 'XData') get(h{1}, 'YData')])
h = stairs(int16([1 2 3])); disp(class(get(h{1}, 'YData')))
h = stairs([1+2i 3]); disp(get(h{1}, 'YData'))
h = stairs([1 2], [3 4], [5 6], [7 8]); disp(size(h)), disp(numel(get(gca, 'Children')))
h = stairs([]); disp(size(h))
h = stairs(gca, 'LineWidth', 2); disp(size(h))
h = stairs([1 2 3], 'r--o', 'LineWidth', 2);
disp(get(h{1}, 'Color')), disp(get(h{1}, 'LineStyle')), disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineWidth'))
h = stairs([1 2 3], 'o'); disp(get(h{1}, 'LineStyle'))
% Refusals: the later group's shapes are checked too, and nothing is created.
cla; stairs(1:3);
try, stairs([1 2], [3 4], [1 2], magic(3)), catch err, disp(err), end
try, stairs([1 2], magic(3)), catch err, disp(err), end
try, stairs(magic(3), [1 2 3]), catch err, disp(err), end
try, stairs(2, [1 2 3]), catch err, disp(err), end
try, stairs(ones(2, 3), ones(3, 2)), catch err, disp(err), end
try, stairs(zeros(0, 3), zeros(0, 3)), catch err, disp(err), end
try, stairs(1:3, 1:4), catch err, disp(err), end
try, [a, b, c] = stairs(1:3), catch err, disp(err), end
try, stairs(), catch err, disp(err), end
try, stairs(1:3, 'Bogus', 1), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
% Stair objects as set sees them.
h = stairs(1:5);
try, set(h{1}, 'YData', 1:6), catch err, disp(err), end
try, set(h{1}, 'ydata', 1:6), catch err, disp(err), end
set(h{1}, 'XData', 1:6, 'YData', 6:-1:1); disp(get(h{1}, 'YData'))
% An explicit SeriesIndex uses up no automatic index.
cla; stairs(1:3); n = get(gca, 'NextSeriesIndex');
hold on; stairs([1 2 3; 4 5 6], 'SeriesIndex', 2); hold off
disp(get(gca, 'NextSeriesIndex') == n)
% A colour of the caller's survives a new colour order; a series index past the order wraps.
cla reset; h = stairs(1:5); set(h{1}, 'Color', [1 0 0]); colororder([0 1 0; 0 0 1]); disp(get(h{1}, 'Color'))
cla reset; colororder([0 1 0; 0 0 1]); h = stairs(1:5, 'SeriesIndex', 3); disp(get(h{1}, 'Color'))
