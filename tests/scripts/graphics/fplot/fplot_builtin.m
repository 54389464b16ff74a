% fplot: the lines it makes, their samples, the argument grammar and its refusals.
% Nothing to plot still makes a figure and axes.
h = fplot([]); disp(size(h)), disp(isempty(get(gcf, 'CurrentAxes')))
h = fplot(@sin); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'XRange'))
x = get(h{1}, 'XData'); disp(numel(x)), disp([x(1) x(end)]), disp(numel(get(h{1}, 'ZData')))
y = get(h{1}, 'YData'); disp(max(abs(y - sin(x))))
% A straight line keeps 21 of its 300 samples, and one z per kept point.
h = fplot(@(x) 2*x+1); x = get(h{1}, 'XData'); disp(numel(x)), disp(numel(get(h{1}, 'ZData')))
t = linspace(-5, 5, 300); disp(max(abs(x - t([1:15:286 300]))))
disp(max(abs(get(h{1}, 'YData') - (2*x+1))))
% Interval and LineSpec in either order.
f = @(x) x.^2;
hold on; a = fplot(f, [0 1], 'r'); b = fplot(f, 'r', [0 1]); hold off
disp(isequal(get(a{1}, 'XData'), get(b{1}, 'XData'), linspace(0, 1, 300))), disp(get(b{1}, 'Color'))
h = fplot(f, 'o'); disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineStyle'))
h = fplot(f, 'o', 'LineStyle', '-'); disp(get(h{1}, 'LineStyle'))
h = fplot(f, 'LineWidth', 2); disp(get(h{1}, 'LineWidth'))
% Refusals.
try, fplot(f, [1 0]), catch err, disp(err), end
try, fplot(f, [0 Inf]), catch err, disp(err), end
try, fplot(f, [0 1], [2 3]), catch err, disp(err), end
try, fplot(f, [0 1 2]), catch err, disp(err), end
try, fplot(@sin, @cos, @tan), catch err, disp(err), end
try, fplot(@(x,y) x+y), catch err, disp(err), end
try, fplot(1i), catch err, disp(err), end
try, fplot(f, 'MeshDensity', 0), catch err, disp(err), end
try, fplot(f, 'MeshDensity', 2.5), catch err, disp(err), end
try, fplot(f, 'LineWidth'), catch err, disp(err), end
try, fplot(gca, f, 'bad'), catch err, disp(err), end
try, fplot(gca), catch err, disp(err), end
try, fplot({'1', 2}), catch err, disp(err), end
% Constants: one line each, the first one replacing the axes' children.
cla; plot(1:3); h = fplot([1 2 3]); disp(size(h)), disp(numel(get(gca, 'Children')))
y = get(h{3}, 'YData'); disp(numel(get(h{2}, 'XData'))), disp(y(1:3))
h = fplot('3', [0 1]); disp(unique(get(h{1}, 'YData'))), disp(numel(get(h{1}, 'XData')))
h = fplot({1, 2}); disp(size(h))
% What the function gives back.
try, fplot(@(x) [x x]), catch err, disp(err), end
try, fplot(@(x) 1i*x), catch err, disp(err), end
try, fplot(@(x) {x}), catch err, disp(err), end
try, fplot(@(x) x*x), catch err, disp(err), end
h = fplot(@(x) x > 0); disp(unique(get(h{1}, 'YData')))
h = fplot(@(x) sum(x)); disp(numel(get(h{1}, 'YData')))
% Parametric curves.
h = fplot(@cos, @sin); disp(get(h{1}, 'Type')), disp(get(h{1}, 'MeshDensity')), disp(get(h{1}, 'TRange'))
disp(numel(get(h{1}, 'XData')))
h = fplot(@(t) t, @(t) 2*t, [0 1], 'o'); disp(numel(get(h{1}, 'XData'))), disp(get(h{1}, 'Marker'))
h = fplot(2, @(t) t); disp(numel(get(h{1}, 'XData'))), disp(unique(get(h{1}, 'XData')))
% Manual x-limits re-sample a line in automatic range; a manual range stays.
cla; hold on; a = fplot(@sin); b = fplot(@cos, [-1 1]); set(b{1}, 'XRangeMode', 'manual'); hold off
set(gca, 'XLim', [0 1]); disp(get(a{1}, 'XRange')), disp(get(b{1}, 'XRange'))
x = get(a{1}, 'XData'); disp([x(1) x(end)])
% Each line follows its own axes' limits.
figure; ax1 = subplot(1, 2, 1); l1 = fplot(@sin); ax2 = subplot(1, 2, 2); l2 = fplot(@sin);
set(ax1, 'XLim', [0 2]); set(ax2, 'XLim', [1 3]); set([l1{1} l2{1}], 'LineWidth', 2)
disp(get(l1{1}, 'XRange')), disp(get(l2{1}, 'XRange'))
% User code that plots, and user code that fails, leave the lock as it was.
figure;
g = @(x) x + 0*numel(plot(1:2));
try, fplot(g), catch err, disp(err), end
plot(1:3); disp(numel(get(gca, 'Children')))
try, fplot(@(x) undefined_function_here(x)), catch err, disp('failed'), end
h = plot(1:4); disp(numel(get(h{1}, 'XData')))
% A function that draws into the axes replaces the line, which is put back; with hold on nothing is.
figure; try, fplot(@(x) plot(x)), catch err, disp(err), end
c = get(gca, 'Children'); disp(numel(c)), disp(get(c{1}, 'Type')), disp(get(c{2}, 'Type'))
hold on; try, fplot(@(x) plot(x)), catch err, disp(err), end
disp(numel(get(gca, 'Children'))); hold off
% A function given as text warns.
h = fplot('sin(x)'); disp(numel(get(h{1}, 'XData'))), disp(isequal(get(h{1}, 'XData'), get(h{1}, 'YData')))
