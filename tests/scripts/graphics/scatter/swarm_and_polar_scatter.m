% polarscatter, swarmchart and swarmchart3: shared grammar, axes kinds, polar data, jitter and view.
th = [0 pi/2 pi]; r = [1 2 3];
h = polarscatter(th, r); disp(get(gca, 'Type')), disp(get(h{1}, 'ThetaData') / pi), disp(get(h{1}, 'RData')), disp(get(h{1}, 'SizeData'))
h = polarscatter([0 pi/2], [1 -1]); disp(get(h{1}, 'RData'))
h = polarscatter(0, [1 2 3]); disp(size(h)), disp(get(h{2}, 'RData'))
h = polarscatter(th, r, 'Visible', 'off'); disp(get(h{1}, 'Visible'))
h = polarscatter(th, r + 1i); disp(get(h{1}, 'RData'))
h = polarscatter(th + 1i, r, 5 + 1i); disp(get(h{1}, 'SizeData'))
try, polarscatter(th, r, true), catch err, disp(err), end
try, polarscatter('a', r), catch err, disp(err), end
try, polarscatter(1), catch err, disp(err), end
try, polarscatter(th, [1 2]), catch err, disp(err), end
try, polarscatter(th, r, [1 2]), catch err, disp(err), end
figure; ax = axes;
try, polarscatter(ax, th, r), catch err, disp(err), end
disp(get(ax, 'Type')), disp(numel(get(ax, 'Children')))
figure; pax = polaraxes;
try, swarmchart(pax, 1:3, 1:3), catch err, disp(err), end
disp(numel(get(pax, 'Children')))
% swarmchart: density jitter along x, the option grammar.
figure; x = [1 1 1 2 2 2]; y = [1 2 3 1 2 3];
h = swarmchart(x, y); disp(size(h)), disp(get(h{1}, 'XJitter')), disp(get(h{1}, 'YJitter')), disp(get(h{1}, 'XData'))
h = swarmchart(x, y, 'FILLED'); disp(get(h{1}, 'MarkerFaceColor')), disp(get(h{1}, 'MarkerEdgeColor'))
h = swarmchart(x, y, 20, 'filled'); disp(get(h{1}, 'SizeData'))
h = swarmchart(x, y, 'r*'); disp(get(h{1}, 'CData')), disp(get(h{1}, 'Marker'))
h = swarmchart(x, y, 'g', 'b'); disp(get(h{1}, 'CData'))
h = swarmchart(x, y, 'filled', 'MarkerEdgeColor', 'k'); disp(get(h{1}, 'MarkerEdgeColor')), disp(get(h{1}, 'MarkerFaceColor'))
h = swarmchart(x, y, 36, [1 0 0]); disp(get(h{1}, 'CData'))
try, swarmchart(x, y, 'filled', 20), catch err, disp(err), end
try, swarmchart(x, y, 1, 2, 3), catch err, disp(err), end
try, swarmchart(x, y, 'o', 'r', 'filled', 'x'), catch err, disp(err), end
try, swarmchart(x, y, 'MarkerEdgeColor', 'k', 'filled'), catch err, disp(err), end
try, swarmchart(x, y, 'r-'), catch err, disp(err), end
try, swarmchart(1:5, 1:5, 1:4), catch err, disp(err), end
try, swarmchart(1:5, 1:5, 0), catch err, disp(err), end
try, swarmchart(1:5, 1:5, 36, [1.2 0 0]), catch err, disp(err), end
try, swarmchart(1:3, ones(3,3), 36, [1 0 0; 0 1 0]), catch err, disp(err), end
try, [a, b] = swarmchart(x, y), catch err, disp(err), end
h = swarmchart(1:5, 2); disp(size(h))
h = swarmchart(1, 2, [10 20 30]); disp(size(h)), disp(get(h{3}, 'SizeData'))
h = swarmchart(1:5, 1:5, ones(5, 2)); disp(size(h))
% A size per series with several series of several points: series k takes element k.
h = swarmchart(rand(5, 3), rand(5, 3), [10 20 30]); disp(get(h{1}, 'SizeData')), disp(get(h{3}, 'SizeData'))
h = swarmchart(1:3, [1 2; 3 4; 5 6], 36, [1 0 0; 0 0 1]); disp(get(h{2}, 'CData'))
% swarmchart3: both x and y spread, the three-dimensional view unless held.
figure; h = swarmchart3(x, y, [1 2 3 4 5 6]); disp(get(h{1}, 'XJitter')), disp(get(h{1}, 'YJitter')), disp(get(h{1}, 'ZJitter'))
disp(get(gca, 'View'))
figure; plot(1:3); hold on; swarmchart3(x, y, 1:6); disp(get(gca, 'View')), hold off
try, swarmchart3(1, 2), catch err, disp(err), end
try, swarmchart3(1:4, 1:4, rand(3, 5)), catch err, disp(err), end
try, swarmchart3(1:3, 1:3, 1:3, 0), catch err, disp(err), end
