% bar: series of a call, the layout read back through end points and ticks.
h = bar([3 1 2]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'XDataMode')), disp(get(h{1}, 'XData'))
disp(get(h{1}, 'XEndPoints')), disp(get(gca, 'XTick'))
h = bar(reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{1}, 'XEndPoints') - ([1 2 3 4] - 2/9))
disp(get(h{2}, 'XEndPoints'))
h = bar(1:3, reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{4}, 'YData'))
h = bar(2, [1 2 3]); disp(size(h)), disp([get(h{1}, 'XData') get(h{3}, 'XData')])
h = bar([1 2 3], 5); disp(get(h{1}, 'BarWidth'))
h = bar([1 2; -2 3], 'stacked'); disp(get(h{1}, 'YEndPoints')), disp(get(h{2}, 'YEndPoints'))
h = bar([3 1 2], [1 2 3]); disp(get(h{1}, 'XEndPoints'))
cla; bar(1:15); disp(get(gca, 'XTick'))
cla; bar([5 10 20], [1 2 3]); disp(get(gca, 'XTick'))
cla; bar(1:16); disp(isequal(get(gca, 'XTick'), 1:16))
h = bar([]); disp(class(h)), disp(size(h))
h = bar([1 NaN 3]); disp(get(h{1}, 'XEndPoints')), disp(get(h{1}, 'YEndPoints'))
% Colours, layouts and the horizontal form.
h = bar([1 2 3], 'r'); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'FaceColorMode'))
h = bar([1 2; 3 4], 'stacked', 'BarLayout', 'grouped'); disp(get(h{1}, 'BarLayout'))
h = barh([1 2 3], 'Horizontal', 'off'); disp(get(h{1}, 'Horizontal')), disp(get(gca, 'YTick'))
h = bar([1+2i 3 4i]); disp(get(h{1}, 'YData'))
% A set on one member relays out the whole group.
h = bar(reshape(1:6, 3, 2)); set(h{1}, 'BarWidth', 0.5); disp(get(h{2}, 'BarWidth'))
set(h{2}, 'YData', [7 8 9]); disp(get(h{2}, 'YEndPoints'))
h = bar([1 2 3]); set(h{1}, 'XData', [2 4 6]); disp(get(h{1}, 'XEndPoints')), disp(get(h{1}, 'XDataMode'))
% Refusals.
cla; bar(1:3); n = numel(get(gca, 'Children'));
try, bar([1 1 2], [4 5 6]), catch err, disp(err), end
try, bar([1 2 3], 'hist'), catch err, disp(err), end
try, bar([1 2 3], 'o'), catch err, disp(err), end
try, bar({1, 2}), catch err, disp(err), end
try, bar(1:2, {1, 2}), catch err, disp(err), end
try, bar(gca), catch err, disp(err), end
try, bar(1, 2, 3, 4), catch err, disp(err), end
try, bar(1:3, ones(2, 2)), catch err, disp(err), end
try, bar(ones(2, 2, 2)), catch err, disp(err), end
try, bar([1 2 3], 'r', 4), catch err, disp(err), end
try, bar([1 2 3], 'BarWidth', 'x'), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
