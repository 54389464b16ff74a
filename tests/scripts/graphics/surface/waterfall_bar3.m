% waterfall: one curtain per row of Z dropping to the base level; bar3 and bar3h: boxes per series.
h = waterfall([1 2 3; 4 5 6]); p = h{1}; disp(get(p, 'Type')), disp(size(get(p, 'XData')))
x = get(p, 'XData'); y = get(p, 'YData'); z = get(p, 'ZData'); c = get(p, 'CData');
disp(x(:, 1)'), disp(y(:, 1)'), disp(z(:, 1)'), disp(c(:, 1)'), disp(y(:, 2)'), disp(z(:, 2)')
disp(get(p, 'FaceColor')), disp(get(p, 'EdgeColor')), disp(size(get(p, 'Faces'))), disp(get(gca, 'View'))
h = waterfall(6 * ones(2, 3)); z = get(h{1}, 'ZData'); disp(z(1, 1))
h = waterfall(zeros(2, 3)); z = get(h{1}, 'ZData'); disp(unique(z)')
h = waterfall([NaN 2 3; 4 5 6]); z = get(h{1}, 'ZData'); c = get(h{1}, 'CData'); disp(z(1, :)), disp(c(1, 1))
h = waterfall([1 2 3; 4 5 6], [1 1 1; 9 9 9]); c = get(h{1}, 'CData'); disp(c(:, 2)')
h = waterfall([10 20 30], [5; 7], [1 2 3; 4 5 6]); x = get(h{1}, 'XData'); y = get(h{1}, 'YData'); disp(x(:, 2)'), disp(y(:, 2)')
h2 = waterfall([10; 20; 30], [5 7], [1 2 3; 4 5 6]); disp(isequal(get(h2{1}, 'XData'), x) && isequal(get(h2{1}, 'YData'), y))
h = waterfall(1:4); disp(size(get(h{1}, 'ZData')))
h = waterfall((1:3)'); disp(size(get(h{1}, 'ZData')))
cla; hold on; view(2); waterfall(magic(3)); disp(get(gca, 'View')), hold off
try, waterfall(gca), catch err, disp(err), end
try, waterfall('abc'), catch err, disp(err), end
try, waterfall(1, 2, 3, 4, 5), catch err, disp(err), end
try, waterfall(1, 2, 3, 4, 5, 6), catch err, disp(err), end
try, waterfall([]), catch err, disp(err), end
try, waterfall(magic(3), true(3)), catch err, disp(err), end
try, waterfall(magic(3) * 1i), catch err, disp(err), end
try, waterfall(ones(2, 3, 2)), catch err, disp(err), end
try, waterfall(ones(2, 3), ones(3, 3)), catch err, disp(err), end
try, waterfall(1:3, ones(2, 3), ones(2, 3)), catch err, disp(err), end
try, waterfall(1:2, 1:2, ones(2, 3)), catch err, disp(err), end
% bar3: one 6m-by-4 surface per series, the axes set up for the chart unless held.
figure; h = bar3([1 2 3]); s = h{1}; disp(size(h)), disp(get(s, 'Type')), disp(size(get(s, 'XData')))
x = get(s, 'XData'); y = get(s, 'YData'); z = get(s, 'ZData'); disp(x(2, :)), disp(y([2 3 8 9], 1)'), disp(z(2:3, :)), disp(unique(get(s, 'CData'))')
disp(get(gca, 'XLim')), disp(size(get(gca, 'XTick'))), disp(get(gca, 'YTick')), disp(get(gca, 'CLim')), disp(get(gca, 'YDir')), disp(get(gca, 'View'))
disp(round(1e4 * get(gca, 'PlotBoxAspectRatio')) / 1e4), disp(round(1e4 * get(gca, 'Position')) / 1e4)
h = bar3([1 2 3]'); disp(isequaln(get(h{1}, 'YData'), y))
h = bar3(magic(4), 'stacked'); z1 = get(h{1}, 'ZData'); z2 = get(h{2}, 'ZData'); x2 = get(h{2}, 'XData'); disp([z2(2, 1) z1(2, 2)]), disp(x2(2, [1 4]))
h = bar3(magic(4)); x4 = get(h{4}, 'XData'); disp(x4(2, [1 4])), disp(get(gca, 'XTick')), disp(get(gca, 'XLim')), disp(round(1e4 * get(gca, 'Position')) / 1e4)
h = bar3(ones(2, 3), 'grouped'); y1 = get(h{1}, 'YData'); y3 = get(h{3}, 'YData'); x1 = get(h{1}, 'XData'); disp(round(1e4 * [y1(2, 1) y3(2, 1)]) / 1e4), disp(round(1e4 * x1(2, [1 4])) / 1e4)
h = bar3([1 2 3], 1); y = get(h{1}, 'YData'); disp(y([2 3 8], 1)')
h = bar3([1 2 4], [5 6 7]); y = get(h{1}, 'YData'); disp(y([2 3], 1)'), disp(get(gca, 'YTick'))
h = bar3(5, 2); y = get(h{1}, 'YData'); disp(y([2 3], 1)')
h = bar3([2 2], [5 6]); y = get(h{1}, 'YData'); disp(y([2 3], 1)')
h = bar3(magic(3), 'r', 'b'); disp(get(h{2}, 'FaceColor'))
h = bar3([]); disp(size(h))
h = bar3h([1 2 3]); y = get(h{1}, 'YData'); z = get(h{1}, 'ZData'); disp(y(2, :)), disp(z(2, :)), disp(get(gca, 'ZTick'))
disp(round(1e4 * get(gca, 'PlotBoxAspectRatio')) / 1e4)
figure; hold on; view(2); h = bar3([1 2 3]); disp(get(gca, 'View')), disp(get(gca, 'YDir')), disp(get(gca, 'XTickMode')), disp(get(gca, 'PlotBoxAspectRatioMode')), hold off
try, bar3('r', [1 2 3]), catch err, disp(err), end
try, bar3([1 2 3], 'LineWidth'), catch err, disp(err), end
try, bar3(gca), catch err, disp(err), end
try, bar3(ones(2, 2, 2)), catch err, disp(err), end
try, bar3([1 2], [1 2 3]), catch err, disp(err), end
try, bar3(ones(2), ones(3)), catch err, disp(err), end
try, bar3([1 2], ones(3)), catch err, disp(err), end
try, bar3(1, 2, 3, 4, 5), catch err, disp(err), end
try, bar3([1 2 3] * 1i), catch err, disp(err), end
