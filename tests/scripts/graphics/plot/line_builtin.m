% line adds lines whatever NextPlot says; data split into lines by columns or rows.
h1 = line; h2 = line;
disp(get(h1{1}, 'XData')), disp(get(h2{1}, 'YData')), disp(numel(get(gca, 'Children')))
cla; plot(1:3); disp(get(gca, 'NextPlot'))
line([1 2], [3 4]); disp(numel(get(gca, 'Children')))
cla;
h = line([1 2], [1 2 3; 4 5 6]); disp(size(h)), disp(get(h{1}, 'YData')), disp(get(h{2}, 'YData')), disp(get(h{3}, 'YData'))
h = line([1 2 3], [1 2 3; 4 5 6]); disp(size(h)), disp(get(h{2}, 'YData'))
h = line([1 2], [1 2; 3 4]); disp(get(h{1}, 'YData')), disp(get(h{2}, 'YData'))
h = line([1 2; 3 4], [5 6; 7 8]); disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = line([1;2;3], [4;5;6]); disp(size(get(h{1}, 'XData')))
h = line(int8([1 2]), single([3 4])); disp(class(get(h{1}, 'XData'))), disp(class(get(h{1}, 'YData')))
h = line([1 2 3], [1 2 3; 4 5 6], [7 8 9]); disp(size(h)), disp(get(h{2}, 'ZData'))
h = line([1 2], [1i 2]); disp(get(h{1}, 'YData'))
h = line(1, 2); disp(get(h{1}, 'XData'))
h = line([1 2], [3 4], 'Color', 'r'); disp(get(h{1}, 'Color'))
n = get(gca, 'NextSeriesIndex'); line([1 2], [3 4; 5 6], 'SeriesIndex', 5); disp(get(gca, 'NextSeriesIndex') == n)
disp(numel(get(gca, 'Children')))
try, line([1 2 3], [1 2]), catch err, disp(err), end
try, line([1 2; 3 4], [1 2 3]), catch err, disp(err), end
try, line([1 2 3], magic(4)), catch err, disp(err), end
try, line(ones(2,3), ones(3,2)), catch err, disp(err), end
try, line([], [1 2]), catch err, disp(err), end
try, line([1 2], []), catch err, disp(err), end
try, line(ones(2,2,2), ones(2,2,2)), catch err, disp(err), end
try, line([1 2], [1 2], 'r'), catch err, disp(err), end
try, line([1 2], 'a'), catch err, disp(err), end
try, line([1 2]), catch err, disp(err), end
try, line(gca), catch err, disp(err), end
try, line('XData', [1 2], 'YData', [1 2]), catch err, disp(err), end
try, line(true(1,2), [1 2]), catch err, disp(err), end
try, line([1 2], true(1,2)), catch err, disp(err), end
try, [a, b] = line([1 2], [3 4]), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
