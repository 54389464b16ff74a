% piechart: the chart in a figure, its data and names, and refusals.
p = piechart([1 2 3]); disp(p.ObjectType), disp(p.GraphicsType)
c = get(gcf, 'Children'); disp(numel(c)), disp(c{1}.ObjectType)
p = piechart(int8([1 2])); disp(class(get(p, 'Data'))), disp(get(p, 'Data'))
p = piechart(single([1 2])); disp(class(get(p, 'Data')))
p = piechart([1 2], {'a', 'b'}); disp(get(p, 'Names'))
p = piechart([0 0]); disp(get(p, 'Data'))
p = piechart(zeros(1, 0)); disp(size(get(p, 'Data')))
p = piechart([2 1], 'Data', [5 5 5]); disp(get(p, 'Data'))
piechart([1 1]); disp(numel(get(gcf, 'Children')))
% A subplot's axes are replaced by the chart, which takes their cell.
figure; subplot(1, 2, 1); a = subplot(1, 2, 2); pa = get(a, 'Position');
p = piechart([1 2]); c = get(gcf, 'Children'); disp(numel(c)), disp(c{2}.ObjectType)
disp(isequal(get(p, 'OuterPosition') > 0.45, [true false false true]))
% Refusals.
figure; plot(1:3); hold on; ax = gca; n = numel(get(ax, 'Children'));
try, piechart([1 2 3]), catch err, disp(err), end
disp(numel(get(ax, 'Children')) == n), disp(numel(get(gcf, 'Children'))), hold off
try, piechart(), catch err, disp(err), end
try, piechart(gcf), catch err, disp(err), end
bad = {[1 -1], [1 NaN], [1 Inf], [1 2; 3 4], 'ab', [1i 2], zeros(0, 0)};
for k = 1:numel(bad), try, piechart(bad{k}), catch err, disp(err), end, end
try, piechart([true false]), catch err, disp(err), end
try, piechart([1 2], ["a" "b" "c"]), catch err, disp(err), end
try, piechart([1 2], {'a', 'b'}, 'x', 1), catch err, disp(err), end
try, [a, b] = piechart([1 2]), catch err, disp(err), end
disp(numel(get(gcf, 'Children')))
