% spy: the axes it sets up, its arguments and the element types it reads.
spy(speye(3)); ax = gca;
disp(get(ax, 'XLim')), disp(get(ax, 'YLim')), disp(get(ax, 'YDir')), disp(get(ax, 'PlotBoxAspectRatio'))
disp(get(get(ax, 'XLabel'), 'String'))
l = get(ax, 'Children'); disp(numel(l)), disp(get(l{1}, 'Marker')), disp(get(l{1}, 'LineStyle'))
co = get(ax, 'ColorOrder'); disp(isequal(get(l{1}, 'Color'), co(1, :)))
spy([0 NaN; 1 0]); disp(get(get(gca, 'XLabel'), 'String'))
spy(zeros(0, 5)); disp(get(gca, 'XLim')), disp(get(gca, 'PlotBoxAspectRatio')), disp(get(get(gca, 'XLabel'), 'String'))
spy(zeros(2, 3)); disp(get(gca, 'XLim')), disp(get(gca, 'YLim'))
spy('ab'); disp(get(get(gca, 'XLabel'), 'String'))
spy(sparse(true(2))); disp(get(get(gca, 'XLabel'), 'String'))
spy(int8([0 -1; 2 0]), 'r*', 10); l = get(gca, 'Children');
disp(get(l{1}, 'Color')), disp(get(l{1}, 'Marker')), disp(get(l{1}, 'MarkerSize'))
spy(eye(2), 12, 'g-'); l = get(gca, 'Children'); disp(get(l{1}, 'MarkerSize')), disp(get(l{1}, 'LineStyle'))
% A large sparse matrix is walked without a full copy.
k = 0:999999; S = sparse(mod(k, 100000) + 1, floor(k / 10) + 1, 1, 100000, 100000); spy(S); disp(get(get(gca, 'XLabel'), 'String'))
% Refusals change nothing.
cla reset; S = speye(3);
try, spy(S, 0), catch err, disp(err), end
try, spy(S, -1), catch err, disp(err), end
try, spy(S, Inf), catch err, disp(err), end
try, spy(S, NaN), catch err, disp(err), end
try, spy(S, [1 2]), catch err, disp(err), end
try, spy(S, {1}), catch err, disp(err), end
try, spy(true(2)), catch err, disp(err), end
try, h = spy(S), catch err, disp(err), end
try, spy(S, 1, 2, 3), catch err, disp(err), end
try, spy(gca), catch err, disp(err), end
try, spy(), catch err, disp(err), end
disp(numel(get(gca, 'Children'))), disp(get(gca, 'YDir'))
