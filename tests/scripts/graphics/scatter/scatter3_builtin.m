% scatter3: series of three-dimensional data, sizes and colours, refusals, the view.
scatter3([], [], []); disp(isempty(findobj('Type', 'figure')))
h = scatter3(1:3, [1 2; 3 4; 5 6], ones(3, 2)); disp(size(h)), disp(get(h{2}, 'YData')), disp(get(h{2}, 'ZData'))
h = scatter3(1:2, [1 2; 3 4; 5 6], ones(3, 2)); disp(size(h)), disp(get(h{3}, 'YData'))
h = scatter3(1, 2, 3); disp(size(h)), disp(get(gca, 'View'))
h = scatter3(1, 2, 1:4); disp(size(h)), disp(get(h{4}, 'ZData'))
h = scatter3(1, 2, 3, [10 20]); disp(size(h)), disp(get(h{2}, 'SizeData'))
h = scatter3(1:3, 4:6, 7:9, [], [0 1 0]); disp(get(h{1}, 'SizeData')), disp(get(h{1}, 'CData'))
try, scatter3(1:3, 4:6, 7:9, 20, [1 2 3]), catch err, disp(err), end
h = scatter3(1:3, 4:6, 7:9, 20, [1 2 3]'); disp(get(h{1}, 'CData')), disp(get(h{1}, 'SizeData'))
h = scatter3(1:3, 4:6, 7:9, 'filled', 'r'); disp(get(h{1}, 'MarkerFaceColor')), disp(get(h{1}, 'CData'))
h = scatter3(1:3, 4:6, 7:9, 'x', 'LineWidth', 3); disp(get(h{1}, 'Marker')), disp(get(h{1}, 'LineWidth'))
h = scatter3(1:3, [1 2; 3 4; 5 6], ones(3, 2), [5 6]); disp(get(h{1}, 'SizeData')), disp(get(h{2}, 'SizeData'))
try, scatter3(1:3, 1:3), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, 0), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, 'o-'), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, 'q'), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, 20, [0 0 2]), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:4), catch err, disp(err), end
try, scatter3(1, 2, ones(2, 2)), catch err, disp(err), end
try, scatter3(ones(2, 2, 2), 1, 1), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, [1 2]), catch err, disp(err), end
try, scatter3(1:3, 1:3, 1:3, 20, {1}), catch err, disp(err), end
figure; plot(1:3); hold on; scatter3(1:3, 1:3, 1:3); disp(get(gca, 'View')), hold off
set(h{1}, 'SizeDataMode', 'auto'); disp(get(h{1}, 'SizeData'))
