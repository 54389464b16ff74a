% The limit, axis, aspect and view builtins on heat maps and pie charts.
h = heatmap(magic(3), 'XData', {'a', 'b', 'c'});
disp(xlim), disp(xlim(h, 'mode'))
% x limits are two entries of XDisplayData, in display order (one entry twice is a range too).
xlim(h, {'b', 'c'}); disp(get(h, 'XLimits')), disp(xlim(h, 'mode'))
xlim(h, {'b', 'b'}); disp(xlim(h))
bad = {{'c', 'b'}, {'b', 'z'}, {'a', 'b', 'c'}, 'b', 'Mode ', 7, {}, true};
for k = 1:numel(bad), try, xlim(h, bad{k}), catch err, disp(err), end, end
disp(xlim(h))
try, v = xlim(h, ["a" "b"]), catch err, disp(err), end
try, xlim(["a" "b"], h), catch err, disp(err), end
disp(xlim(h))
% auto restores the whole display range, and the limits then follow new display data.
xlim(["a" "b"]); xlim(h, 'Auto'); disp(xlim(h)), disp(xlim(h, 'mode'))
set(h, 'XDisplayData', {'c', 'b'}); disp(xlim(h))
xlim(h, 'manual'); disp(xlim(h, 'mode')), disp(xlim(h))
% Numbers are matched against the texts of numeric display data.
g = heatmap(magic(3));
xlim(g, [2 3]); disp(xlim(g))
ylim(g, int8([1 2])); disp(ylim(g)), disp(ylim(g, 'mode')), disp(xlim(g, 'mode'))
try, xlim(g, [1 2 3]), catch err, disp(err), end
try, xlim(g, [1 4]), catch err, disp(err), end
k = heatmap({'1+2i', '3-0.5i'}, {'p', 'q'}, [1 2; 3 4]);
xlim(k, [1+2i 3-0.5i]); disp(xlim(k))
% Colour limits: finite, increasing, two numbers.
clim(g, [0 10]); disp(clim(g)), disp(get(g, 'ColorLimits'))
bad = {[0 Inf], [-Inf 0], [2 1], [1 2 3], 'auto', [], {1, 2}};
for k = 1:numel(bad), try, clim(g, bad{k}), catch err, disp(err), end, end
try, v = clim(g, [0 1]), catch err, disp(err), end
disp(clim(g))
try, zlim(g), catch err, disp(err), end
try, zlim(g, [0 1]), catch err, disp(err), end
% Several heat maps in a cell: queries answer a column, changes reach each chart.
figure; subplot(1, 2, 1); a = heatmap(magic(3)); subplot(1, 2, 2); b = heatmap(magic(4));
xlim({a, b}, [1 2]); c = xlim({a, b}); disp(c{1}), disp(c{2})
m = xlim({a, b}, 'mode'); disp(m)
xlim({a, b}, 'auto'); c = xlim({a, b}); disp(c{2})
try, xlim({a, b}, [3 4]), catch err, disp(err), end
c = xlim({a, b}); disp(c{1}), disp(c{2})
try, clim({a, b}), catch err, disp(err), end
ax = axes;
try, xlim({a, ax}), catch err, disp(err), end
% The other builtins refuse both charts (view only when it falls back to the current one).
figure; p = piechart([1 2 3]);
calls = {@() xlim(p), @() ylim(p, [0 1]), @() zlim(p), @() clim(p, [0 1]), @() xlim, ...
         @() axis(p), @() axis, @() view, @() daspect(p), @() pbaspect(p, [1 1 1]), ...
         @() axis(g), @() axis({g}), @() daspect(g, [1 1 1]), @() pbaspect(g)};
for k = 1:numel(calls), try, calls{k}(), catch err, disp(err), end, end
figure; heatmap(magic(3)); try, view, catch err, disp(err), end
