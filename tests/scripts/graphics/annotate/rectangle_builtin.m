% rectangle: Name-Value pairs only, after an optional axes; every pair checked before anything is made.
try, rectangle(), catch err, disp(err), end
try, rectangle('Position'), catch err, disp(err), end
try, rectangle([0 0 1 1], 'r'), catch err, disp(err), end
try, rectangle('Position', [0 0 -1 1]), catch err, disp(err), end
try, rectangle('Position', [0 0 1 -1], 'Curvature', 0.5), catch err, disp(err), end
try, rectangle('Position', [0 Inf 1 1]), catch err, disp(err), end
try, rectangle('Position', [0 0 1]), catch err, disp(err), end
try, rectangle('Curvature', [0.2 0.4 0.6]), catch err, disp(err), end
try, rectangle('Position', [0 0 1 1], 'Foo', 1), catch err, disp(err), end
try, rectangle('Position', [0 0 -1 1], 'Foo', 1), catch err, disp(err), end
try, rectangle('Position', [0 0 1 1], 'FaceColor'), catch err, disp(err), end
try, rectangle('LineWidth', 0), catch err, disp(err), end
try, [a, b] = rectangle('Position', [0 0 1 1]), catch err, disp(err), end
% None of the refused calls made a figure.
disp(numel(findall(0, 'Type', 'figure')))
h = rectangle('Position', [1 2 3 4], 'Position', [0 0 1 1]); disp(size(h)), disp(get(h{1}, 'Position')), disp(get(h{1}, 'Type'))
disp(numel(get(gca, 'Children')))
h = rectangle('Position', [0 0 4 2], 'Curvature', [1 1], 'FaceColor', 'r'); disp(get(h{1}, 'Curvature')), disp(get(h{1}, 'FaceColor'))
disp(xlim), disp(ylim)
% Added whatever the hold state, also into a given axes; width 0 is a rectangle too.
hold off; h = rectangle(gca, 'Position', [5 5 0 1]); disp(get(h{1}, 'Position')), disp(numel(get(gca, 'Children')))
n = numel(get(gca, 'Children'));
try, rectangle(gca, 'Position', [0 0 -1 1]), catch err, disp(err), end
try, rectangle(gca, 1, 'Position', [0 0 1 1]), catch err, disp(err), end
disp(numel(get(gca, 'Children')) - n)
p = polaraxes; try, rectangle(p, 'FaceColor', 'r'), catch err, disp(err), end
