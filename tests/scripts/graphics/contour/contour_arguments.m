% contour, contourf, contour3 and contourc: forms, LineSpecs and pairs, refusals, the view.
Z = [0 2 4; 2 4 6; 4 6 8];
[M, h] = contour(Z); disp(class(h)), disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'EdgeColor'))
disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
[M, h] = contour(1:3, [10 20 30], Z); disp(get(h{1}, 'YData'))
[M, h] = contour(Z, 'r'); disp(get(h{1}, 'EdgeColor'))
[M, h] = contour(Z, "--g"); disp(get(h{1}, 'EdgeColor')), disp(get(h{1}, 'LineStyle'))
[M, h] = contour(1:3, 1:3, Z, 5, '--r', 'LineWidth', 2); disp(get(h{1}, 'LineWidth')), disp(get(h{1}, 'LineStyle')), disp(numel(get(h{1}, 'LevelList')))
[M, h] = contour(Z, 'EdgeColor', [0 0 1], 'levellist', [2 4]); disp(get(h{1}, 'EdgeColor')), disp(get(h{1}, 'LevelList'))
[M, h] = contour(Z, 'ShowText', 'on'); disp(get(h{1}, 'ShowText'))
[M, h] = contourf(Z); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'EdgeColor'))
M = builtin::contourf(Z, [2 4]); disp(M(:, 1)')
ax = gca; figure; [M, h] = contour(ax, Z, [4 4]); disp(M(:, 1)'), disp(numel(get(ax, 'Children'))), disp(numel(get(gca, 'Children')))
% contour3: the level heights and the 3-D view unless NextPlot is "add".
figure; [M, h] = contour3(Z); disp(get(gca, 'View'))
figure; plot(1:3); hold on; contour3(Z); disp(get(gca, 'View')), disp(numel(get(gca, 'Children'))), hold off
% contourc makes a contour object with its LineSpec, but applies no pairs.
figure; M = contourc(Z, 'r'); c = get(gca, 'Children'); disp(numel(c)), disp(get(c{1}, 'EdgeColor'))
cla; M = contourc(Z, 'LineWidth', 3); c = get(gca, 'Children'); disp(get(c{1}, 'LineWidth'))
M = contourc(1:3, 1:3, Z, [4 4]); disp(M(:, 1)')
% Refusals: the message, and nothing made or replaced.
cla; plot(1:3); n = numel(get(gca, 'Children'));
try, contour(ones(1,5)), catch err, disp(err), end
try, contour(ones(5,1)), catch err, disp(err), end
try, contour(ones(2,2,2)), catch err, disp(err), end
try, contour(1:3, 1:4, ones(3,4)), catch err, disp(err), end
try, contour(ones(2,3), ones(2,2), ones(2,3)), catch err, disp(err), end
try, contour(1:3, ones(3), Z), catch err, disp(err), end
try, contour(Z, '--r', 5), catch err, disp(err), end
try, contour(Z, 1i), catch err, disp(err), end
try, contour(Z, ["r" "g"]), catch err, disp(err), end
try, contour(Z, [1 2; 3 4]), catch err, disp(err), end
try, contour(Z, [1 20]), catch err, disp(err), end
try, contour(Z, NaN), catch err, disp(err), end
try, contour(Z, -1), catch err, disp(err), end
try, contour(Z, Inf), catch err, disp(err), end
try, contour(Z, 'q'), catch err, disp(err), end
try, contour('abc'), catch err, disp(err), end
try, contour(Z, Z, Z, Z, Z), catch err, disp(err), end
try, contour(), catch err, disp(err), end
try, [M, c, d] = contour(Z), catch err, disp(err), end
try, [M, c] = contourc(Z), catch err, disp(err), end
try, contourc(1:3, 1:3, Z, 5, 1), catch err, disp(err), end
fprintf('%d\n', double(numel(get(gca, 'Children')) == n))
% A pair the contour refuses takes the half-made contour away; the next plot still replaces.
try, contour(Z, 'LevelList', [2 40]), catch err, disp(err), end
disp(numel(get(gca, 'Children'))), plot(1:3); disp(numel(get(gca, 'Children')))
