% area: series of a call stacked in column order, the base value, the refusals.
h = area([1 2 3]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = area([1; 2; 3]); disp(size(h)), disp(get(h{1}, 'YData'))
h = area(reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{3}, 'XData')), disp(get(h{3}, 'YData'))
h = area([]); disp(class(h)), disp(size(h))
h = area([1 2 3], 2); disp(get(h{1}, 'BaseValue'))
h = area([4 5 6], [1 2 3], -1); disp(get(h{1}, 'XData')), disp(get(h{1}, 'BaseValue'))
cla; area([5 5 5], 5); disp(get(gca, 'YLim'))
cla; area([1 2 3; 1 1 1]'); disp(get(gca, 'YLim'))
h = area([1+2i 3]); disp(get(h{1}, 'YData'))
cla; area(1:3); n = get(gca, 'NextSeriesIndex');
hold on; area(1:3, 'SeriesIndex', 5); hold off
disp(get(gca, 'NextSeriesIndex') == n)
h = area(gca); disp(size(h))
% Refusals create nothing.
cla; area(1:3); hold on; n = numel(get(gca, 'Children'));
try, area(1:3, [1 2 3], [1 2]), catch err, disp(err), end
try, area(1, 2, 3, 4), catch err, disp(err), end
try, area([1 2 3], 'r'), catch err, disp(err), end
try, area(gca, [1 2 3], 'r'), catch err, disp(err), end
try, area({1}), catch err, disp(err), end
try, area(ones(2, 2, 2)), catch err, disp(err), end
try, area(ones(2), ones(2)), catch err, disp(err), end
try, area(1:3, 1:2), catch err, disp(err), end
try, area(1:3, ones(2, 2)), catch err, disp(err), end
try, area(1:3, 'BaseValue', NaN), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
hold off
