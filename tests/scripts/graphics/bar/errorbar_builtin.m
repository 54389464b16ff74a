% errorbar: calling forms, shapes of the series, error lengths, refusals.
h = errorbar([1 2 3], [0.1 0.2 0.3]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
disp(get(h{1}, 'YNegativeDelta')), disp(get(h{1}, 'YPositiveDelta')), disp(size(get(h{1}, 'XNegativeDelta'))), disp(size(get(h{1}, 'XPositiveDelta')))
h = errorbar(1:3, [1 2 3], 'horizontal'); disp(size(get(h{1}, 'YNegativeDelta'))), disp(get(h{1}, 'XPositiveDelta'))
h = errorbar(1:3, [1 2 3], 'BOTH'); disp([get(h{1}, 'YNegativeDelta'); get(h{1}, 'YPositiveDelta'); get(h{1}, 'XNegativeDelta'); get(h{1}, 'XPositiveDelta')])
h = errorbar(1:3, -[1 NaN 3]); disp(get(h{1}, 'YNegativeDelta'))
Y = reshape(1:12, 4, 3);
h = errorbar(Y, [1 2 3 4]); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData')), disp(get(h{3}, 'YPositiveDelta'))
h = errorbar(Y, [1 2 3]); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{4}, 'YData'))
h = errorbar(Y, -Y); disp(size(h)), disp(get(h{3}, 'YNegativeDelta'))
h = errorbar(magic(3), [1 2 3]); disp(get(h{1}, 'YData'))
h = errorbar(zeros(0, 3), []); disp(size(h))
h = errorbar(10:12, [4 5 6], [1 1 1], [2 2 2], 'both'); disp([get(h{1}, 'XData'); get(h{1}, 'YNegativeDelta'); get(h{1}, 'YPositiveDelta'); get(h{1}, 'XNegativeDelta'); get(h{1}, 'XPositiveDelta')])
h = errorbar(1:2, 1:2, [1 1], [2 2], [3 3], [4 4], 'g'); disp([get(h{1}, 'YNegativeDelta'); get(h{1}, 'YPositiveDelta'); get(h{1}, 'XNegativeDelta'); get(h{1}, 'XPositiveDelta')])
disp(get(h{1}, 'Color'))
% In the six-argument form a seventh text is a LineSpec, an orientation word included.
try, errorbar(1:2, 1:2, [1 1], [2 2], [3 3], [4 4], 'horizontal'), catch err, disp(err), end
h = errorbar(1:3, 1:3, [1 1 1], 'ro'); disp(get(h{1}, 'Color')), disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineStyle'))
h = errorbar(1:3, 1:3, [1 1 1], 'horizontal', 'r'); disp(get(h{1}, 'Color')), disp(get(h{1}, 'XNegativeDelta'))
% x as a vector against a matrix y: by columns when it matches the rows, else by rows.
h = errorbar([5 6 7 8], Y, ones(4, 3)); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = errorbar([5 6 7], Y, [1 2 3]); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{2}, 'YData')), disp(get(h{4}, 'YNegativeDelta'))
h = errorbar(Y + 10, Y, [1 2 3 4]); disp(size(h)), disp(get(h{3}, 'XData')), disp(get(h{3}, 'YPositiveDelta'))
h = errorbar(Y, Y, []); disp(get(h{1}, 'YNegativeDelta'))
h = errorbar([], [4 5 6], [1 1 1]); disp(size(h)), disp(get(h{1}, 'XData'))
h = errorbar(Y + 10, [1 2 3], -(Y + 1)); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YPositiveDelta'))
h = errorbar(int32([1 2 3]), [1 1 1]); disp(class(get(h{1}, 'YData'))), disp(get(h{1}, 'YData'))
h = errorbar([1+2i 3], [1 1]); disp(get(h{1}, 'YData'))
h = errorbar(1:3, 1:3, [1 1 1], 'YNegativeDelta', [9 9 9], 'LineWidth', 2); disp(get(h{1}, 'YNegativeDelta')), disp(get(h{1}, 'LineWidth'))
cla; errorbar(1:3, 1:3, [1 1 1]); n = get(gca, 'NextSeriesIndex');
hold on; errorbar(1:3, 1:3, [1 1 1], 'SeriesIndex', 3); errorbar(Y, 1:4, 'SeriesIndex', 2); hold off
disp(isequal(get(gca, 'NextSeriesIndex'), n))
cla; errorbar([1 2], [-1 3], [0.5 0.5], [1 1]); lim = get(gca, 'YLim'); disp(lim(1) <= -1.5 && lim(2) >= 4)
h = errorbar([1 2], [1 1], [0 0]); set(h{1}, 'YPositiveDelta', [10 10]); lim = get(gca, 'YLim'); disp(lim(2) >= 11)
h = errorbar(gca, 1:3, [2 2 2]); disp(get(h{1}, 'YData'))
errorbar(1:3, [1 1 1]); disp(numel(get(gca, 'Children')))
% Refusals.
cla; errorbar(1:3, [1 1 1]); hold on
try, errorbar([1 2 3]), catch err, disp(err), end
try, errorbar(gca, [1 2 3]), catch err, disp(err), end
try, errorbar('abc', 1), catch err, disp(err), end
try, errorbar(true(1, 3), [1 1 1]), catch err, disp(err), end
try, errorbar(1:3, 1:3, [1 1 1], 'r', 'horizontal'), catch err, disp(err), end
try, errorbar(1:3, 1:3, [1 1 1], [1 1 1], [1 1 1]), catch err, disp(err), end
try, errorbar(1:3, 1:3, 1:3, 1:3, 1:3, 1:3, 1:3), catch err, disp(err), end
try, errorbar(1:3, 1:3, 1:3, 1:3, 1:3, 1:3, 'vertical', 'r'), catch err, disp(err), end
try, errorbar(1:3, 'r', 1:3), catch err, disp(err), end
try, errorbar(1:3, 1:3, {1}), catch err, disp(err), end
try, errorbar(1:3, 1:3, [1 1 1], 'rq'), catch err, disp(err), end
try, errorbar(ones(2, 2, 2), 1), catch err, disp(err), end
try, errorbar([1 2 3], [4 5], [1 1 1]), catch err, disp(err), end
try, errorbar([1 2 3], [4 5 6], [1 1]), catch err, disp(err), end
try, errorbar([1 2 3], [4 5 6], ones(3)), catch err, disp(err), end
try, errorbar(1:3, [1 2; 3 4], [1 1]), catch err, disp(err), end
try, errorbar(1:4, Y, ones(3, 4)), catch err, disp(err), end
try, errorbar(Y, Y, [1 1 1]), catch err, disp(err), end
try, errorbar(Y, ones(3), []), catch err, disp(err), end
try, errorbar(1:3, [], []), catch err, disp(err), end
try, errorbar([], [1 2 3], 1), catch err, disp(err), end
try, errorbar([1 2 3], [1 1]), catch err, disp(err), end
try, errorbar([1 2 3], ones(2)), catch err, disp(err), end
try, errorbar(Y, [1 2]), catch err, disp(err), end
try, errorbar(Y, ones(3)), catch err, disp(err), end
try, errorbar(1:3, 1:3, 'Bogus', 1), catch err, disp(err), end
try, [a, b] = errorbar(1:3, 1:3), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
hold off
