% fplot3: one parametric curve in space, its samples, the default view and the refusals.
h = fplot3(@(t) t, @(t) 2*t, @(t) 3*t+1); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'TRange'))
x = get(h{1}, 'XData'); disp(numel(x)), disp(numel(get(h{1}, 'ZData')))
t = (0:599) * (10/599) - 5; disp(max(abs(x - t([1:20:581 600]))))
disp(max(abs(get(h{1}, 'ZData') - (3*x+1)))), disp(get(gca, 'View'))
h = fplot3(@sin, @cos, @(t) t); disp(numel(get(h{1}, 'XData')))
% Interval and LineSpec in either order.
hold on; a = fplot3(@sin, @cos, @(t) t, [0 1], 'r--'); b = fplot3(@sin, @cos, @(t) t, 'r--', [0 1]); hold off
disp(isequal(get(a{1}, 'XData'), get(b{1}, 'XData'))), disp(get(b{1}, 'Color')), disp(get(b{1}, 'LineStyle'))
h = fplot3(@sin, @cos, @(t) t, 'o'); disp(get(h{1}, 'LineStyle'))
h = fplot3(@sin, @cos, @(t) t, 'o', 'LineStyle', ':'); disp(get(h{1}, 'LineStyle'))
h = fplot3(@sin, @cos, @(t) t, [1 1]); disp(unique(get(h{1}, 'ZData')))
% With NextPlot "add" the view stays.
cla; view(2); hold on; fplot3(@sin, @cos, @(t) t); disp(get(gca, 'View')); hold off
% Refusals.
f = @(t) t;
try, fplot3(gca, f, f), catch err, disp(err), end
try, fplot3(f, f), catch err, disp(err), end
try, fplot3(f, 2, f), catch err, disp(err), end
try, fplot3(f, @(s,t) s, f), catch err, disp(err), end
try, fplot3(f, f, f, [2 1]), catch err, disp(err), end
try, fplot3(f, f, f, [0 Inf]), catch err, disp(err), end
try, fplot3(f, f, f, [0 1 2]), catch err, disp(err), end
try, fplot3(f, f, f, [0 1i]), catch err, disp(err), end
try, fplot3(f, f, f, 'r', 'g'), catch err, disp(err), end
try, fplot3(f, f, f, [0 1], 'r', 'm'), catch err, disp(err), end
try, fplot3(f, f, f, 'MeshDensity', 0), catch err, disp(err), end
try, fplot3(f, f, @(t) [t t]), catch err, disp(err), end
h = fplot3(f, f, f, 'MeshDensity', 1); disp(get(h{1}, 'MeshDensity'))
% Setting a property re-samples the curve.
h = fplot3(f, f, f); set(h{1}, 'TRange', [0 1]); x = get(h{1}, 'XData'); disp([x(1) x(end)])
