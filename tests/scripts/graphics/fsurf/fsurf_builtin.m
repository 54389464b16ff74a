% fsurf and fmesh: the objects, their grids, ranges and colours, and the refusals.
h = fsurf(@(x,y) sin(x).*cos(y)); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'DisplayName'))
x = get(h{1}, 'XData'); y = get(h{1}, 'YData'); z = get(h{1}, 'ZData'); disp(size(z))
% The first grid is constant along rows, the second along columns; the ends are the range's.
disp([x(1,1) x(35,1) y(1,1) y(1,35)]), disp([max(max(abs(diff(x, 1, 2)))) max(max(abs(diff(y, 1, 1))))])
disp(max(max(abs(z - sin(x).*cos(y))))), disp(get(gca, 'View'))
% Samples per axis: MeshDensity clamped to 3..60.
for d = [2 3 10 60 61]
  h = fsurf(@(x,y) x.*y, 'MeshDensity', d); disp([d size(get(h{1}, 'ZData'))])
end
% Intervals: one for both axes, or one each; LineSpec and interval in either order.
h = fsurf(@(x,y) x+y, [0 1 2 3]); disp(get(h{1}, 'XRange')), disp(get(h{1}, 'YRange')), disp(get(h{1}, 'XRangeMode'))
h = fsurf(@(x,y) x+y, [0 1]); disp([get(h{1}, 'XRange') get(h{1}, 'YRange')])
hold on; a = fsurf(@(x,y) x+y, [0 1], 'r--'); b = fsurf(@(x,y) x+y, 'r--', [0 1]); hold off
disp(isequal(get(a{1}, 'ZData'), get(b{1}, 'ZData'))), disp(get(b{1}, 'FaceColor')), disp(get(b{1}, 'LineStyle'))
% fmesh: white faces, interpolated edges, and a LineSpec colour on the edges.
h = fmesh(@(x,y) x+y); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'EdgeColor'))
h = fmesh(@(x,y) x+y, 'r'); disp(get(h{1}, 'EdgeColor')), disp(get(h{1}, 'FaceColor'))
h = fsurf(@(x,y) x+y, 'r'); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'EdgeColor'))
% Numbers: one constant surface each, only the first replacing the axes' contents.
h = fsurf([1 2 3]); disp(size(h)), disp(numel(get(gca, 'Children'))), disp(get(h{3}, 'DisplayName'))
hold on; fsurf({4, 5}); disp(numel(get(gca, 'Children'))); hold off
% A constant is sampled on a smaller grid and keeps its MeshDensity however often it is sampled.
h = fsurf(4); disp(size(get(h{1}, 'ZData'))), disp(unique(get(h{1}, 'ZData')))
set(h{1}, 'FaceAlpha', 0.5); disp(get(h{1}, 'MeshDensity')), disp(size(get(h{1}, 'ZData')))
% Nothing to plot: no object, but axes all the same.
figure; h = fsurf([]); disp(size(h)), c = get(gcf, 'Children'); disp(numel(c)), disp(numel(get(c{1}, 'Children')))
% Parametric surfaces.
h = fsurf(@(u,v) u.*cos(v), @(u,v) u.*sin(v), @(u,v) v, [0 2 0 6]);
disp(get(h{1}, 'Type')), disp(get(h{1}, 'DisplayName')), disp(get(h{1}, 'URange')), disp(get(h{1}, 'VRange'))
u = 0:2/34:2; x = get(h{1}, 'XData'); disp(max(abs(x(:, 1)' - u)))
h = fsurf(@(u,v) u, @(u,v) v, @(t) t);
h = fsurf(@(u,v) u, @(u,v) v, @(u,v) u.*v, 'b', [0 1]); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'URange'))
% Setting a property re-samples; manual axes limits replace an automatic range.
h = fsurf(@(x,y) x+y); set(h{1}, 'MeshDensity', 10); disp(size(get(h{1}, 'ZData')))
set(gca, 'XLim', [0 1]); disp(get(h{1}, 'XRange')), disp(get(h{1}, 'XRangeMode')), x = get(h{1}, 'XData'); disp([x(1) x(end)])
hold on; k = fsurf(@(x,y) x-y, [2 3]); hold off; set(gca, 'YLim', [-1 1]); disp(get(k{1}, 'XRange')), disp(get(h{1}, 'YRange'))
% Each surface follows its own axes' limits.
figure; a1 = subplot(1, 2, 1); s1 = fsurf(a1, @(x,y) x+y); a2 = subplot(1, 2, 2); s2 = fsurf(a2, @(x,y) x.*y);
set(a1, 'XLim', [0 1]); set(a2, 'XLim', [-2 -1]); disp(get(s1{1}, 'XRange')), disp(get(s2{1}, 'XRange'))
% A function that fails or gives a result of the wrong size.
try, fsurf(@(x,y) [x y]), catch err, disp(err), end
try, fsurf(@(x,y) error('the user''s own message')), catch err, disp(err), end
try, fsurf(@(u,v) u, @(u,v) v, @(u,v) undefined_here(u)), catch err, disp(err), end
% Refusals.
f = @(x,y) x+y;
try, fsurf(), catch err, disp(err), end
try, fsurf(gca), catch err, disp(err), end
try, fsurf(f, f), catch err, disp(err), end
try, fsurf(f, {1}), catch err, disp(err), end
try, fsurf(gca, f, {1}), catch err, disp(err), end
try, fsurf(@(x,y,z) x), catch err, disp(err), end
try, fsurf(@() 1), catch err, disp(err), end
try, fsurf(1+2i), catch err, disp(err), end
try, fsurf({[1 2]}), catch err, disp(err), end
try, fsurf('abc'), catch err, disp(err), end
try, fsurf(f, [1 0]), catch err, disp(err), end
try, fsurf(f, [0 Inf]), catch err, disp(err), end
try, fsurf(f, [0 1 2]), catch err, disp(err), end
try, fsurf(f, [0 1], [2 3]), catch err, disp(err), end
try, fsurf(f, 'r', 'g'), catch err, disp(err), end
try, fsurf(f, 'q'), catch err, disp(err), end
try, fsurf(f, [0 1], 'r', 'g'), catch err, disp(err), end
try, fsurf(f, f, f, [0 1], 'r', 'g'), catch err, disp(err), end
try, fsurf(f, 'MeshDensity', 2.5), catch err, disp(err), end
try, fsurf(f, 'MeshDensity', 0), catch err, disp(err), end
try, fsurf([1 2], f, f), catch err, disp(err), end
try, [a, b] = fsurf(f), catch err, disp(err), end
h = fsurf(f); try, set(h{1}, 'XRange', [2 1]), catch err, disp(err), end, disp(get(h{1}, 'XRange'))
try, set(h{1}, 'Function', @(x,y,z) x), catch err, disp(err), end, disp(get(h{1}, 'DisplayName'))
set(h{1}, 'Function', @(x) x.^2); disp(get(h{1}, 'DisplayName')), z = get(h{1}, 'ZData'); disp(z(1, 1))
% User code that plots: no deadlock, the lock is free afterwards; a function that returns what it
% drew gets its surface put back beside the drawing, then refused.
figure; g = @(x,y) x + 0*numel(plot(1:2));
try, fsurf(g), catch err, disp(err), end
plot(1:3); disp(numel(get(gca, 'Children')))
figure; try, fsurf(@(x,y) plot(x(1,:))), catch err, disp(err), end
c = get(gca, 'Children'); disp(numel(c)), disp(get(c{2}, 'Type')), disp(get(c{2}, 'DisplayName'))
% The legend shows the surface under its function's text.
l = legend(c{2}); disp(get(l, 'String'))
