% bubblechart and polarbubblechart: series paired from the shapes, colours, refusals and clean-up.
% A failed call into a figure without axes takes away the axes it made.
f = figure;
try, bubblechart(1:3, 4:6, 7:9, 'CData', [1 2]), catch err, disp(err), end
disp(isempty(findobj(f, 'Type', 'axes'))), disp(numel(findobj('Type', 'figure')))
h = bubblechart([], [], []); disp(size(h)), disp(class(h))
h = bubblechart(1:3, 4:6, 10); disp(size(h)), disp(get(h{1}, 'SizeData')), disp(get(h{1}, 'Type'))
h = bubblechart(2, 1:4, 3); disp(get(h{1}, 'XData'))
h = bubblechart([1;2;3], [4 5 6], [7;8;9]); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'SizeData'))
h = bubblechart(1:3, ones(3,4), ones(3,4)); disp(size(h)), disp(get(h{4}, 'XData'))
h = bubblechart(1:4, ones(3,4), 1:4); disp(size(h)), disp(get(h{3}, 'XData')), disp(get(h{3}, 'SizeData'))
h = bubblechart(1:3, magic(3), 1:3); disp(size(h)), disp(get(h{2}, 'YData'))
h = bubblechart(reshape(1:6, 3, 2), reshape(7:12, 3, 2), [1 2 3; 4 5 6]'); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'SizeData'))
% Colours for three bubbles.
x = 1:3; y = 4:6; s = 7:9;
h = bubblechart(x, y, s, [1 0 0]); disp(get(h{1}, 'CData')), disp(get(h{1}, 'CDataMode'))
h = bubblechart(x, y, s, [1;0;0]); disp(get(h{1}, 'CData'))
h = bubblechart(x, y, s, eye(3)); disp(get(h{1}, 'CData'))
h = bubblechart(x, y, s, 'red', 'CData', [0 0 1]); disp(get(h{1}, 'CData'))
h = bubblechart(x, y, s, "green"); disp(get(h{1}, 'CData'))
h = bubblechart(2, 1:3, 5, [0.1; 0.5; 0.9]); disp(get(h{1}, 'CData'))
h = bubblechart(ones(3,2), ones(3,2), ones(3,2), [1 0 0; 0 0 1]); disp(get(h{1}, 'CData')), disp(get(h{2}, 'CData'))
% Refusals, before anything is made.
cla; n = numel(get(gca, 'Children'));
try, bubblechart(1:3, 4:6, [1 2]), catch err, disp(err), end
try, polarbubblechart(1:3, 4:6, [1 2]), catch err, disp(err), end
try, bubblechart(ones(2,2), 5, ones(2,2)), catch err, disp(err), end
try, bubblechart([], 1, 1), catch err, disp(err), end
try, bubblechart(1:3, 4:6, ones(1,3,2)), catch err, disp(err), end
try, bubblechart(1, 2), catch err, disp(err), end
try, bubblechart(true(1,3), 1:3, 1:3), catch err, disp(err), end
try, bubblechart(1:3, 4:6, 7:9, 'red', 0.5), catch err, disp(err), end
try, bubblechart(x, y, s, [2 0 0]), catch err, disp(err), end
try, bubblechart(x, y, s, [1 0]), catch err, disp(err), end
try, bubblechart(x, y, s, 'notacolour'), catch err, disp(err), end
try, bubblechart(x, y, s, {1}), catch err, disp(err), end
try, bubblechart(ones(3,2), ones(3,2), ones(3,2), [1 0 0]'), catch err, disp(err), end
try, bubblechart(ones(3,2), ones(3,2), ones(3,2), [1 0 0; 0 0 2]), catch err, disp(err), end
try, [a, b] = bubblechart(x, y, s), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% A value the object refuses: the object goes; with hold off the failed call has replaced the
% axes' children and the next plot applies NextPlot again.
hold on; bubblechart(x, y, s); n = numel(get(gca, 'Children'));
try, bubblechart(x, y, s, 'CData', [1 2]), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
hold off; bubblechart(x, y, s); bubblechart(x, y, s);
try, bubblechart(x, y, s, 'CData', [1 2]), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
line(1:2, 1:2); bubblechart(x, y, s); disp(numel(get(gca, 'Children')))
% Series index, complex data, axes kinds.
hold on; ax = gca; k = get(ax, 'NextSeriesIndex');
h = bubblechart(x, y, s, 'SeriesIndex', 5); disp(get(h{1}, 'SeriesIndex')), disp(get(ax, 'NextSeriesIndex') == k)
hold off;
h = bubblechart(x + 1i, y, s); disp(get(h{1}, 'XData'))
try, polarbubblechart(ax, x, y, s), catch err, disp(err), end
figure; pax = polaraxes;
try, bubblechart(pax, x, y, s), catch err, disp(err), end
h = polarbubblechart(pax, ones(3,2), ones(3,2), ones(3,2)); disp(size(h)), disp(get(h{2}, 'ThetaData')), disp(get(h{2}, 'RData'))
