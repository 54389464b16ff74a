% bubblechart3: series from the shapes, colours, refusals and the three-dimensional view.
x = 1:4; y = 5:8; z = 9:12; s = [1 2 3 4];
h = bubblechart3(x, y, z, s); disp(size(h)), disp(get(h{1}, 'ZData')), disp(get(h{1}, 'Type')), disp(get(gca, 'View'))
h = bubblechart3(x, y, z, reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{2}, 'SizeData')), disp(get(h{2}, 'XData'))
h = bubblechart3(1:3, 1:3, 1:3, reshape(1:12, 4, 3)); disp(size(h)), disp(get(h{4}, 'SizeData'))
h = bubblechart3(x, y, z, s, "red"); disp(get(h{1}, 'CData'))
h = bubblechart3(x, y, z, s, [0.1; 0.2; 0.3; 0.4]); disp(get(h{1}, 'CData'))
h = bubblechart3(x, y, z, [1 2; 3 4; 5 6; 7 8], [1 0 0; 0 0 1]); disp(get(h{2}, 'CData'))
h = bubblechart3(x, y, z, s, 'red', 'CData', [0 1 0]); disp(get(h{1}, 'CData'))
h = bubblechart3(int32(x), y, z, s); disp(class(get(h{1}, 'XData')))
h = bubblechart3([], [], [], []); disp(size(h))
hold on; k = get(gca, 'NextSeriesIndex');
h = bubblechart3(x, y, z, s, 'SeriesIndex', 3); disp(get(h{1}, 'SeriesIndex')), disp(get(gca, 'NextSeriesIndex') == k)
hold off;
% Refusals.
hold on; ax = gca; n = numel(get(ax, 'Children'));
try, bubblechart3(x, y, z), catch err, disp(err), end
try, bubblechart3(ax, x, y, z), catch err, disp(err), end
try, bubblechart3(x, y, z, s, [1 0 0], 1), catch err, disp(err), end
try, bubblechart3(x, y, z, s, [1 0 0], 1, 2), catch err, disp(err), end
try, bubblechart3(true(1,4), y, z, s), catch err, disp(err), end
try, bubblechart3('abcd', y, z, s), catch err, disp(err), end
try, bubblechart3(1:5, y, z, s), catch err, disp(err), end
try, bubblechart3(ones(2,3), ones(3,2), ones(2,3), 1:2), catch err, disp(err), end
try, bubblechart3(1:5, ones(3,4), ones(3,4), ones(3,4)), catch err, disp(err), end
try, bubblechart3(x, y, z, ones(2,2,2)), catch err, disp(err), end
try, bubblechart3(x, y, z, s, [1.5 0 0]), catch err, disp(err), end
try, bubblechart3(x, y, z, s, [NaN 0 0]), catch err, disp(err), end
try, bubblechart3(x, y, z, s, 'notacolour'), catch err, disp(err), end
try, bubblechart3(x, y, z, s, []), catch err, disp(err), end
try, bubblechart3(x, y, z, s, (1:5)'), catch err, disp(err), end
try, bubblechart3(x, y, z, s, true), catch err, disp(err), end
try, bubblechart3(x, y, z, s, 'CData', [1 2]), catch err, disp(err), end
disp(numel(get(ax, 'Children')) == n)
