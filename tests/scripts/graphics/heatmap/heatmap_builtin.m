% heatmap: data arguments, dependent properties, the chart in the place of the current axes.
h = heatmap(magic(3)); disp(h.ObjectType), disp(get(h, 'XData')), disp(get(h, 'YData'))
h = heatmap(int8([1 2; 3 4])); disp(class(get(h, 'ColorData')))
h = heatmap(single([1 2; 3 4])); disp(class(get(h, 'ColorData')))
h = heatmap([0.5 2], {'a', 'b'}, [1 2; 3 4]); disp(get(h, 'XData')), disp(get(h, 'YData'))
h = heatmap([true false], ["r" "s"], [1 2; 3 4]); disp(get(h, 'XData'))
h = heatmap([1 2; 3 4], 'GridVisible', 1); disp(get(h, 'GridVisible'))
h = heatmap([1 2; 3 4], 'GridVisible', 0); disp(get(h, 'GridVisible'))
h = heatmap(magic(3), 'XDisplayData', {'3', '1'}, 'XDisplayLabels', {'c', 'a'}); disp(get(h, 'XDisplayLabels'))
h = heatmap(magic(3), 'XLimits', {'2', '3'}); disp(get(h, 'XLimits'))
% A second heat map replaces the first and takes its subplot cell.
figure; subplot(1, 2, 2); h1 = heatmap(magic(3)); p1 = get(h1, 'OuterPosition');
h2 = heatmap(magic(4)); c = get(gcf, 'Children'); disp(numel(c)), disp(isequal(get(h2, 'OuterPosition'), p1))
% Refusals change nothing.
figure; plot(1:3); hold on; ax = gca;
try, heatmap(magic(3)), catch err, disp(err), end
disp(numel(get(gcf, 'Children'))), disp(isequal(gca, ax)), hold off
try, heatmap(), catch err, disp(err), end
try, heatmap(gcf), catch err, disp(err), end
try, heatmap(true(2)), catch err, disp(err), end
try, heatmap('ab'), catch err, disp(err), end
try, heatmap([1 2i]), catch err, disp(err), end
try, heatmap(ones(2, 2, 2)), catch err, disp(err), end
try, heatmap(1:3, magic(3)), catch err, disp(err), end
try, heatmap([1 2 2], 1:3, magic(3)), catch err, disp(err), end
try, heatmap([1 NaN 2], 1:3, magic(3)), catch err, disp(err), end
try, heatmap(1:4, 1:3, magic(3)), catch err, disp(err), end
try, heatmap(['abc'; 'def'], 1:3, magic(3)), catch err, disp(err), end
try, heatmap(magic(3), 'XDisplayLabels', {'a' 'b'}), catch err, disp(err), end
try, heatmap(magic(3), 'XDisplayLabels', {'a' 'b'}, 'XDisplayData', {'1' '2'}), catch err, disp(err), end
try, heatmap(magic(3), 'XDisplayData', {'1' '2'}, 'XDisplayLabels', {'a' 'b' 'c'}), catch err, disp(err), end
try, heatmap(magic(3), 'XLimits', {'2', '1'}), catch err, disp(err), end
try, heatmap(magic(3), 'XLimits', {'1', '9'}), catch err, disp(err), end
try, heatmap(magic(3), 'ColorLimits', [2 1]), catch err, disp(err), end
try, [a, b] = heatmap(magic(3)), catch err, disp(err), end
disp(numel(get(gcf, 'Children')))
