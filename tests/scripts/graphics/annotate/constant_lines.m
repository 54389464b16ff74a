% xline and yline: one line per value, labels, LineSpec, pairs, added whatever NextPlot says.
h = xline(2); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'Value')), disp(get(h{1}, 'InterceptAxis')), disp(size(get(h{1}, 'Label')))
disp(get(h{1}, 'LabelHorizontalAlignment')), disp(get(h{1}, 'LabelVerticalAlignment')), disp(get(h{1}, 'LabelOrientation'))
cla; plot(1:3); h = xline([1 2 3]); disp(size(h)), disp(numel(get(gca, 'Children')))
h = yline(int8(4)); disp(get(h{1}, 'InterceptAxis')), disp(class(get(h{1}, 'Value'))), disp(numel(get(gca, 'Children')))
h = xline([1 2], '--', {'a', 'b'}); disp(get(h{1}, 'Label')), disp(get(h{2}, 'Label')), disp(get(h{2}, 'LineStyle'))
h = xline([1 2], '--', 'c'); disp(get(h{2}, 'Label'))
h = xline([1 2]); disp(size(get(h{1}, 'Label')))
h = yline(3, ':', ['ab'; 'cd']); disp(size(get(h{1}, 'Label'))), disp(get(h{1}, 'Label'))
h = xline(1, 'r', 'Color', [0 0 1]); disp(get(h{1}, 'Color'))
h = xline(gca, true); disp(get(h{1}, 'Value'))
h = yline(gca, [5; 6], 'LineWidth', 3); disp(size(h)), disp(get(h{2}, 'LineWidth'))
n = numel(get(gca, 'Children'));
try, xline(), catch err, disp(err), end
try, xline([1 2; 3 4]), catch err, disp(err), end
try, xline([]), catch err, disp(err), end
try, xline(1+2i), catch err, disp(err), end
try, xline([1 NaN]), catch err, disp(err), end
try, yline(Inf), catch err, disp(err), end
try, xline([1 2 3], '--', {'a', 'b'}), catch err, disp(err), end
try, yline([1 2 3], '--', {'a', 'b'}), catch err, disp(err), end
try, xline(1, 'label'), catch err, disp(err), end
try, xline(true), catch err, disp(err), end
try, xline(gca, 'a'), catch err, disp(err), end
try, yline(gca, 'a'), catch err, disp(err), end
try, xline(gca), catch err, disp(err), end
try, xline(1, '-', 'a', 'b'), catch err, disp(err), end
try, xline(1, 2), catch err, disp(err), end
try, xline(1, '-', 5), catch err, disp(err), end
try, [a, b] = xline(1), catch err, disp(err), end
disp(numel(get(gca, 'Children')) - n)
cla; plot(1:3, [5 6 7]); yl = ylim; xline(10); disp(xlim), disp(isequal(ylim, yl))
cla; plot(1:3, [5 6 7]); xl = xlim; yline(-20); disp(ylim), disp(isequal(xlim, xl))
