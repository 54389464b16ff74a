% surf, surface, surfc, mesh, meshc and meshz: data, colours, normals, the curtain, the contour,
% the NextPlot rule and the refusals.
Z = [1 2 3 4; 2 3 4 5; 3 4 5 7];
h = surf(Z); s = h{1}; disp(size(h)), disp(get(s, 'Type')), disp(get(s, 'XData')), disp(get(s, 'YData'))
disp(isequal(get(s, 'ZData'), Z) && isequal(get(s, 'CData'), Z)), disp([size(get(s, 'FaceNormals')) size(get(s, 'VertexNormals'))])
disp(get(s, 'CDataMode')), disp(get(s, 'FaceColor')), disp(get(s, 'EdgeColor'))
% Normals: flat data faces up; the plane z = x leans back along x; a ridge bends the vertex normals.
h = surf(ones(3, 4)); f = get(h{1}, 'FaceNormals'); v = get(h{1}, 'VertexNormals'); disp(unique([f; v], 'rows'))
h = surf(repmat(1:4, 3, 1)); f = get(h{1}, 'FaceNormals'); v = get(h{1}, 'VertexNormals'); disp(max(abs([f; v] - [-1 0 1] / sqrt(2)), [], 'all') < 1e-12)
h = surf([0 1 0; 0 1 0]); disp(round(1e4 * get(h{1}, 'VertexNormals')) / 1e4)
h = surf([0 0; 0 1] * 2, 'FaceColor', 'r'); disp(round(1e4 * get(h{1}, 'FaceNormals')) / 1e4), disp(round(1e4 * get(h{1}, 'VertexNormals')) / 1e4)
% Colour data, given grids, other classes, an axes argument.
C = magic(4); C = C(1:3, :);
h = surf(Z, C); disp(isequal(get(h{1}, 'CData'), C))
h = surf(10:13, [5; 6; 7], Z); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
[X, Y] = meshgrid(0:3, 0:2); h = surf(X, Y, Z, C); disp(isequal(get(h{1}, 'XData'), X) && isequal(get(h{1}, 'CData'), C))
h = surf(int8(Z)); disp(class(get(h{1}, 'ZData'))), h = surf(single(Z)); disp(class(get(h{1}, 'ZData')))
ax = gca; figure; h = surf(ax, Z); disp([numel(get(ax, 'Children')) numel(get(gca, 'Children'))])
% Mesh defaults, overridden by the pairs.
h = mesh(Z); disp(get(h{1}, 'EdgeColor')), disp(get(h{1}, 'FaceColor'))
h = mesh(Z, 'FaceColor', 'r'); disp(get(h{1}, 'FaceColor'))
% The meshz curtain: two rings at the lowest height, colours padded with the middle value.
h = meshz(Z); zz = get(h{1}, 'ZData'); cc = get(h{1}, 'CData'); xx = get(h{1}, 'XData'); yy = get(h{1}, 'YData');
disp([size(zz) size(cc) size(xx) size(yy)]), disp(zz), disp(cc(1, :)), disp(cc(:, 8)'), disp(xx(1, :)), disp(yy(:, 1)')
disp(size(get(h{1}, 'VertexNormals')))
h = meshz(Z, C); cc = get(h{1}, 'CData'); disp(cc(1, 1)), disp(isequal(cc(3:5, 3:6), C))
h = meshz([NaN 2; 3 8]); zz = get(h{1}, 'ZData'); disp(zz(1, :))
h = meshz(NaN(2, 3)); disp([size(get(h{1}, 'ZData')) size(get(h{1}, 'CData'))])
% surfc and meshc: the surface, then the contour with levels a seventh of the range apart.
h = surfc(reshape(0:7, 2, 4)); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{2}, 'Type'))
c = h{2}; disp(get(c, 'LevelStep')), disp(get(c, 'LevelList')), disp(get(c, 'ZLocation'))
set(c, 'LevelList', [0.5 1.5]); disp(get(c, 'LevelList'))
h = meshc(Z, 'EdgeColor', 'b'); disp(get(h{1}, 'EdgeColor')), disp(get(h{1}, 'FaceColor')), disp(get(h{2}, 'LevelList'))
h = surfc(ones(3)); disp(size(get(h{2}, 'LevelList')))
h = meshc(NaN(3)); disp(size(get(h{2}, 'LevelList')))
h = surf([1 Inf 3 4], 1:3, Z); disp(size(h))
% NextPlot: surf replaces and turns to the 3-D view; surface adds and keeps the view; hold keeps all.
figure; plot(1:3); h = surface(Z); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View'))
h = surf(Z); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View'))
view(2); hold on; h = surf(Z); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View')), hold off
% Nothing to draw: a figure and axes, no object.
figure; h = surf(zeros(0, 3)); disp(size(h)), disp(numel(get(gca, 'Children')))
% Refusals leave the axes as they were.
cla; surf(Z); n = numel(get(gca, 'Children'));
try, surf(1:5), catch err, disp(err), end
try, surf(7), catch err, disp(err), end
try, surf(ones(2, 2, 2)), catch err, disp(err), end
try, surf(1:3, 1:4, ones(3, 4)), catch err, disp(err), end
try, surf(1:4, 1:3, ones(2, 4)), catch err, disp(err), end
try, surf(Z, 'FaceAlpha', 0.5, 'FaceAlpha', 0.3), catch err, disp(err), end
try, surf(Z, Z, Z, Z, Z), catch err, disp(err), end
try, surf(gca), catch err, disp(err), end
try, surf(true(3)), catch err, disp(err), end
try, surf(Z * 1i), catch err, disp(err), end
try, surf('abc'), catch err, disp(err), end
try, surfc([1 Inf 3 4], 1:3, Z), catch err, disp(err), end
try, meshc(1:4, [1 NaN 3], Z), catch err, disp(err), end
try, surf(Z, ones(3, 4, 2)), catch err, disp(err), end
try, surf(Z, ones(2, 4)), catch err, disp(err), end
try, meshz(Z, ones(3, 4, 3)), catch err, disp(err), end
h = surf(Z, ones(3, 4, 3)); disp(size(get(h{1}, 'CData')))
cla; surf(Z); disp(numel(get(gca, 'Children')) == n)
try, [a, b] = surf(Z), catch err, disp(err), end
