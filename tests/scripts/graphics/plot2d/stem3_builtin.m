% stem3: coordinates from Z or from X, Y and Z, the argument order, the three-dimensional view.
h = stem3([1 2; 3 4]); disp(size(h)), disp(get(h{1}, 'Type'))
disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'ZData'))
disp(get(gca, 'View'))
h = stem3([1 2 3]); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(get(h{1}, 'ZData'))
h = stem3([1; 2; 3]); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData')), disp(size(get(h{1}, 'ZData')))
h = stem3(5); disp([get(h{1}, 'XData') get(h{1}, 'YData') get(h{1}, 'ZData')])
h = stem3(1:3, 4:6, [7 8 9]); disp(get(h{1}, 'YData'))
h = stem3(int8([1 2 3])); disp(class(get(h{1}, 'ZData')))
h = stem3([1+2i 3]); disp(get(h{1}, 'ZData'))
h = stem3([]); disp(size(h))
h = stem3(zeros(0, 2), zeros(0, 2), zeros(0, 2)); disp(size(h))
h = stem3([1 2 3], 'filled'); disp(get(h{1}, 'MarkerFaceColor'))
h = stem3([1 2 3], 'filled', 'markerfacecolor', 'r'); disp(get(h{1}, 'MarkerFaceColor'))
h = stem3([1 2 3], 'r', 'filled'); disp(get(h{1}, 'Color')), disp(get(h{1}, 'MarkerFaceColor'))
h = stem3([1 2 3], 'filled', 'r'); disp(get(h{1}, 'Color'))
cla; stem3(1:3); n = get(gca, 'NextSeriesIndex');
hold on; stem3(1:3, 'SeriesIndex', 4); hold off
disp(get(gca, 'NextSeriesIndex') == n)
% BaseValue on a stem3 object.
h = stem3([2 3]); set(h{1}, 'BaseValue', 5); disp(get(h{1}, 'BaseValue'))
% Refusals create nothing.
cla; Z = [1 2 3];
try, stem3(1:3, 1:3), catch err, disp(err), end
try, stem3(gca), catch err, disp(err), end
try, stem3(Z, true), catch err, disp(err), end
try, stem3(Z, 'r', 'g'), catch err, disp(err), end
try, stem3(Z, 'filled', 'FILLED'), catch err, disp(err), end
try, stem3(gca, Z, 'r', 'g'), catch err, disp(err), end
try, stem3(1:3, 1:3, 1:3, 1:3), catch err, disp(err), end
try, stem3(1:3, 1:3, (1:3)'), catch err, disp(err), end
try, stem3('abc'), catch err, disp(err), end
try, stem3(true), catch err, disp(err), end
try, stem3(Z, 'bogus'), catch err, disp(err), end
try, [a, b] = stem3(1:3), catch err, disp(err), end
try, stem3(), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
