% feather and compass: five-point arrows, feather's base line, LineSpec and pairs on every object.
h = feather([1 2 3], [4 5 6]); disp(size(h)), disp(get(h{4}, 'XData')), disp(get(h{4}, 'YData'))
disp(get(h{1}, 'Type')), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = feather([]); disp(size(h)), disp(get(h{1}, 'XData'))
h = feather([7 0]); disp(get(h{1}, 'YData')), disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = feather([1 2], [0; 7]); disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = feather([1i 2], [1 1i]); y1 = get(h{1}, 'YData'); x2 = get(h{2}, 'XData'); y2 = get(h{2}, 'YData'); disp([y1(2) x2(2) y2(2)])
h = feather([1 2], 'r'); disp(get(h{1}, 'Color')), disp(get(h{3}, 'Color'))
h = feather([1 2], [3 4], 'LineWidth', 3); disp(get(h{3}, 'LineWidth'))
hold on; n = numel(get(gca, 'Children')); feather(1, 1); disp(numel(get(gca, 'Children')) - n); hold off
feather(1, 1); disp(numel(get(gca, 'Children')))
h = compass([3 0], [4 -2]); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'RData')), disp(get(h{2}, 'RData'))
disp(get(gca, 'Type'))
try, feather(), catch err, disp(err), end
try, feather([1 2], [3 4], [5 6]), catch err, disp(err), end
try, feather([1 2], [3 4], 'r', 'LineWidth', 2), catch err, disp(err), end
try, feather('a'), catch err, disp(err), end
try, feather([1 2 3], [1 2]), catch err, disp(err), end
try, feather(eye(2), [1 2 3 4]), catch err, disp(err), end
try, feather(1, {2}), catch err, disp(err), end
try, [a, b] = feather(1), catch err, disp(err), end
figure; ax = axes;
try, compass(ax, [1 2], [3 4]), catch err, disp(err), end
try, feather(ax), catch err, disp(err), end
