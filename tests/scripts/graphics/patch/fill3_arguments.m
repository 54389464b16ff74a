% fill3: refused calls, the colour forms, and the polygons of vectors and matrices.
x = [0 1 1]; y = [0 0 1]; z = [0 1 2];
try, fill3(x, y, z), catch err, disp(err), end
try, fill3(gca, x, y, z), catch err, disp(err), end
try, fill3(x, y, z, true), catch err, disp(err), end
try, fill3(x, y, [1 2], 'r'), catch err, disp(err), end
try, fill3(x, y, ones(2, 2), 'r'), catch err, disp(err), end
try, fill3(ones(2, 3), ones(3, 2), ones(2, 3), 'r'), catch err, disp(err), end
try, fill3(x, y, ones(2, 3), 5), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
h = fill3(gca, 'FaceAlpha', 0.5, 'LineWidth', 2); disp(size(h))
h = fill3(x, y, z, 4); disp(get(h{1}, 'FaceColor')); disp(get(gca, 'View'))
h = fill3(x, y, z, [0.2 0.5 0.9]); disp(get(h{1}, 'FaceColor'))
h = fill3(x, y, z, [1; 2; 3]); disp(get(h{1}, 'FaceColor')); disp(get(h{1}, 'CData'))
h = fill3(x, y, z, 'r--o');
disp(get(h{1}, 'FaceColor')); disp(get(h{1}, 'LineStyle')); disp(get(h{1}, 'Marker')); disp(get(h{1}, 'EdgeColor'))
h = fill3(x, y, z, 'r', 'FaceColor', [0 0 1]); disp(get(h{1}, 'FaceColor'))
% Z taken by rows: the patch of row 1 first.
h = fill3(x, y, [1 2 3; 4 5 6], 'r'); disp(numel(h)); disp(get(h{1}, 'ZData')); disp(get(h{2}, 'XData'))
% Matrices by columns, colours per polygon and per vertex.
X = [0 1; 1 2; 1 2; 0 1]; Y = [0 0; 0 0; 1 1; 1 1]; Z = [0 5; 0 5; 1 6; 1 6];
h = fill3(X, Y, Z, [3 7]); disp(get(h{2}, 'ZData')); disp(get(h{2}, 'CData')); disp(get(gca, 'CLim'))
h = fill3(X, Y, Z, Z); disp(get(h{2}, 'FaceColor')); disp(get(h{2}, 'CData'))
% One range for the call; NaN skipped; no colour values give [0, 1].
h = fill3(x, y, z, NaN, x, y, z, 5, x, y, z, 2); disp(get(gca, 'CLim'))
h = fill3(x, y, z, 'g'); disp(get(gca, 'CLim'))
