% sortx and sorty: one stable sort over the named rows or columns, NaN by MissingPlacement.
h = heatmap([1 NaN 3 2; 4 5 6 7]); [C, x] = sortx(h); disp(C), disp(x), disp(class(x))
sortx(h, '1', 'descend'); disp(get(h, 'XDisplayData'))
sortx(h, '1', 'ascend', 'MissingPlacement', 'first'); disp(get(h, 'XDisplayData'))
sortx(h, '1', 'descend', 'missingplacement', 'LAST'); disp(get(h, 'XDisplayData'))
sortx(h, "1"); disp(get(h, 'XDisplayData'))
% Ties on the first row are broken by the second, descending, however many columns tie.
h = heatmap([1 1 1 0; 5 7 6 9]); sortx(h, {'1', '2'}, {'ascend', 'descend'}); disp(get(h, 'XDisplayData'))
h = heatmap([1e-17 0 0; 3 2 1]); sortx(h, {'1', '2'}); disp(get(h, 'XDisplayData'))
h = heatmap([3 1 2; 1 2 3; 9 8 7]); [C, y] = sorty(h, '1'); disp(y), disp(C(:, 1)')
sorty(h, {'3'}, 'DESCEND'); disp(get(h, 'YDisplayData'))
% ColorData stays; only the display list moves.
disp(get(h, 'ColorData'))
% A sort of 1000 columns gives the order of a stable sort by the same keys.
k = round(rand(1, 1000) * 20); h = heatmap([k; rand(1, 1000)]); sortx(h, '1');
[~, i] = sort(k); disp(isequal(str2double(get(h, 'XDisplayData')), i))
% Without colour data nothing is examined or moved, and the outputs still come.
h = heatmap([]); [C, x] = sortx(h, 'nothing', 'sideways'); disp(size(C)), disp(size(x))
% Refusals leave the chart as it was.
h = heatmap([3 1 2; 4 5 6]); before = get(h, 'XDisplayData');
try, sortx(5), catch err, disp(err), end
try, sortx(axes), catch err, disp(err), end
try, sortx(h, 1), catch err, disp(err), end
try, sortx(h, {'1', '2', '1'}, {'ascend', 'descend'}), catch err, disp(err), end
try, sortx(h, '1', 'sideways'), catch err, disp(err), end
try, sortx(h, '1', 'descend', 'first'), catch err, disp(err), end
try, sortx(h, '1', 'MissingPlacement', 'middle'), catch err, disp(err), end
try, sortx(h, 'x'), catch err, disp(err), end
try, sorty(h, 'x'), catch err, disp(err), end
try, sortx(h, {}), catch err, disp(err), end
set(h, 'YDisplayData', {'1', '2', 'shown'});
try, sortx(h, 'shown', 'sideways'), catch err, disp(err), end
try, [a, b, c] = sortx(h), catch err, disp(err), end
disp(isequal(get(h, 'XDisplayData'), before))
