% stem: series from vectors and matrices, the shared base value of one call, the refusals.
h = stem([3 1 2]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = stem([3; 1; 2]); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = stem(magic(3)); disp(size(h)), disp(get(h{3}, 'XData'))
h = stem([]); disp(size(h))
h = stem(zeros(0, 3)); disp(size(h))
h = stem(1:3, ones(3, 2)); disp(size(h)), disp(get(h{2}, 'XData'))
h = stem(ones(2), [1 2; 3 4]); disp(size(h)), disp(get(h{2}, 'YData'))
h = stem(int8([1 2 3])); disp(class(get(h{1}, 'YData')))
h = stem([1+2i 3]); disp(get(h{1}, 'YData'))
h = stem(gca); disp(size(h))
h = stem(gca, 'LineWidth', 2); disp(size(h))
% "filled", LineSpecs and pairs.
h = stem(1:3, [4 5 6], 'filled'); disp(get(h{1}, 'MarkerFaceColor'))
h = stem(1:3, [4 5 6], 'FILLED', 'MarkerFaceColor', 'r'); disp(get(h{1}, 'MarkerFaceColor'))
h = stem(1:3, [4 5 6], 'r--'); disp(get(h{1}, 'Color')), disp(get(h{1}, 'MarkerEdgeColor')), disp(get(h{1}, 'LineStyle'))
h = stem(1:3, [4 5 6], 'r', 'filled'); disp(get(h{1}, 'MarkerFaceColor')), disp(get(h{1}, 'Color'))
cla; stem(1:3); n = get(gca, 'NextSeriesIndex');
hold on; stem(1:3, [4 5 6], 'SeriesIndex', 5); hold off
disp(get(gca, 'NextSeriesIndex') == n)
% Refusals create nothing.
cla; stem(1:3);
try, stem(1:3, [4 5]), catch err, disp(err), end
try, stem(1:2, ones(3, 2)), catch err, disp(err), end
try, stem(ones(2), ones(2, 3)), catch err, disp(err), end
try, stem(ones(3, 2), 1:3), catch err, disp(err), end
try, stem(1:3, [4 5 6], 7), catch err, disp(err), end
try, stem(ones(2, 2, 2)), catch err, disp(err), end
try, stem(true(3, 1)), catch err, disp(err), end
try, stem('abc'), catch err, disp(err), end
try, stem(gca, 'filled'), catch err, disp(err), end
try, stem(1:3, [4 5 6], 'bogus'), catch err, disp(err), end
try, [a, b] = stem(1:3), catch err, disp(err), end
try, stem(), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
% One call's series share BaseValue and ShowBaseLine.
cla; h = stem(magic(3));
set(h{2}, 'BaseValue', 2); disp([get(h{1}, 'BaseValue'), get(h{2}, 'BaseValue'), get(h{3}, 'BaseValue')])
set(h{3}, 'ShowBaseLine', 'off'); disp(get(h{1}, 'ShowBaseLine'))
hold on; g = stem(1:3); hold off; disp(get(g{1}, 'BaseValue'))
% Stems as set sees them.
h = stem(1:5);
try, set(h{1}, 'YData', 1:4), catch err, disp(err), end
try, set(h{1}, 'YData', []), catch err, disp(err), end
% Only series properties restyle; a colour of the caller's stays.
cla reset; h = stem(1:5); c = get(h{1}, 'Color'); set(h{1}, 'LineWidth', 3); disp(isequal(get(h{1}, 'Color'), c))
set(h{1}, 'Color', [1 0 0]); set(h{1}, 'SeriesIndex', 3); disp(get(h{1}, 'Color')), disp(get(h{1}, 'LineStyle'))
