% gscatter: groups from numeric, text and several grouping variables, styles, legend and refusals.
x = [1 2 3 4]; y = [5 6 7 8];
h = gscatter(x, y, [2 1 2 NaN]); disp(size(h))
disp(get(h{1}, 'DisplayName')), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
disp(get(h{2}, 'DisplayName')), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
disp(get(h{1}, 'LineStyle')), disp(get(h{1}, 'Marker')), disp(get(h{1}, 'MarkerSize')), disp(get(h{1}, 'Type'))
disp(isempty(findobj(gcf, 'Type', 'legend')))
h = gscatter(1:3, 1:3, {'b'; 'a'; 'b'}); disp(get(h{1}, 'DisplayName')), disp(get(h{2}, 'DisplayName')), disp(get(h{1}, 'XData'))
h = gscatter(1:3, 1:3, [1e6; 1e6; 2]); disp(get(h{1}, 'DisplayName')), disp(get(h{2}, 'DisplayName'))
h = gscatter(1:3, 1:3, ['ab'; 'cd'; 'ab']); disp(size(h)), disp(get(h{1}, 'DisplayName'))
h = gscatter(1:3, 1:3, ["u"; "v"; "u"]); disp(get(h{2}, 'DisplayName'))
h = gscatter(1:3, 1:3, {[1; 2; 1], {'u'; 'v'; 'u'}}); disp(size(h)), disp(get(h{1}, 'DisplayName'))
h = gscatter(1:4, 1:4, {[2; 1; NaN; 2], {'u'; 'v'; 'u'; 'u'}}); disp(size(h)), disp(get(h{1}, 'DisplayName')), disp(get(h{1}, 'XData'))
% Matrix data: a line per column, the group's styles shared by its lines.
h = gscatter(1:4, [1 2; 3 4; 5 6; 7 8], [1 2 1 2], 'rb', 'o'); disp(size(h))
disp(get(h{1}, 'Color')), disp(get(h{2}, 'Color')), disp(get(h{3}, 'Color')), disp(get(h{2}, 'YData'))
h = gscatter([1 2; 3 4; 5 6], [7 8; 9 10; 11 12], [1; 2; 1]); disp(size(h)), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = gscatter(1:3, 1:3, [1 2 3], 'rb', 'o'); disp(get(h{3}, 'Color')), disp(get(h{3}, 'Marker')), disp(get(h{3}, 'MarkerSize'))
h = gscatter(1:3, 1:3, [1 2 3], [1 0 0; 0 0 1], 'SdN', [4 5]); disp(get(h{2}, 'Color')), disp(get(h{2}, 'Marker')), disp(get(h{3}, 'Marker')), disp(get(h{3}, 'MarkerSize'))
h = gscatter(1:3, 1:3, [1 2 3], [], [], [], [], 'xa', 'ya'); disp(get(get(gca, 'XLabel'), 'String')), disp(get(get(gca, 'YLabel'), 'String'))
h = gscatter(1:3, 1:3, [1 2 3], [], [], Inf, 'on', 'MarkerSize', 9); disp(get(h{1}, 'MarkerSize')), disp(get(get(gca, 'XLabel'), 'String'))
figure; h = gscatter(1:3, 1:3, [1 2 1], [], [], [], 'OFF'); disp(get(h{1}, 'Marker')), disp(get(h{1}, 'MarkerSize'))
disp(isempty(findobj(gcf, 'Type', 'legend'))), disp(isempty(get(h{1}, 'DisplayName')))
% Refusals.
try, gscatter(x, y), catch err, disp(err), end
try, gscatter(gca, x, y), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], 'q'), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [], 'q'), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [], [], [6 0]), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [1 0 0 0]), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [1.5 0 0]), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [], [], [], 'maybe'), catch err, disp(err), end
try, gscatter(x, y, [1 2 1]), catch err, disp(err), end
try, gscatter(x, y, {'a', 'b', 'a', 'b'}), catch err, disp(err), end
try, gscatter(x, y, {}), catch err, disp(err), end
try, gscatter(x, y, struct('a', 1)), catch err, disp(err), end
try, gscatter(x, [1 2 3], [1 2 1 2]), catch err, disp(err), end
try, gscatter(1:5, ones(3, 5), 1:5), catch err, disp(err), end
try, gscatter('a', y, [1 2 1 2]), catch err, disp(err), end
try, gscatter(x, y, [1 2 1 2], [], [], [], [], 1), catch err, disp(err), end
try, [a, b] = gscatter(x, y, [1 2 1 2]), catch err, disp(err), end
