% clabel: labels from a contour matrix (texts and markers) and from a contour object's lines.
Z = [0 2 4; 2 4 6; 4 6 8];
figure; [C, h] = contour(Z, [2 4 6]);
t = clabel([]); disp(size(t))
t = clabel(C, []); disp(size(t))
t = clabel(C); disp(size(t)), disp(get(t{1}, 'String')), disp(get(t{1}, 'Position')), disp(get(t{1}, 'VerticalAlignment'))
disp(get(t{2}, 'Type')), disp(get(t{2}, 'Marker')), disp(get(t{2}, 'Color')), disp([get(t{2}, 'XData') get(t{2}, 'YData') get(t{2}, 'ZData')])
% Matching within a fifth of the level's power of ten, ends included.
M = [12 0 0 250 0 0 0.5 0 0; 2 1 1 2 1 1 2 1 1];
for v = [14 15 270 0.5 0.6], t = clabel(M, v); fprintf('%g: %d\n', v, numel(t) / 2); end
% The label point: the middle of the line's points; the texts.
t = clabel([5 1 2 3; 3 4 5 6]); disp(get(t{1}, 'Position'))
t = clabel([5 1 2; 2 4 5]); disp(get(t{1}, 'Position'))
t = clabel([0.1234567 1; 1 2]); disp(get(t{1}, 'String'))
t = clabel([-1.25 1; 1 2]); disp(get(t{1}, 'String'))
t = clabel([0.30000000000000004 1; 1 2]); disp(get(t{1}, 'String'))
% Headers that run past the end, or count no points, end the walk; infinite levels match nothing.
t = clabel([5 1 2; 5 4 5]); disp(size(t))
t = clabel([5 1 2 7 9; 2 4 5 -1 1]); disp(size(t))
t = clabel([5 1 2 7 9; 2 4 5 NaN 1]); disp(size(t))
t = clabel([Inf 1 2; 2 4 5], 3); disp(size(t))
t = clabel(int8([5 1 2; 2 4 5])); disp(size(t))
% Contour-object mode: one text per line; a second call replaces the first call's labels.
cla; [C, h] = contour(Z, [2 4 6]);
t1 = clabel(C, h); n1 = numel(get(gca, 'Children')); disp(size(t1)), disp(get(t1{1}, 'VerticalAlignment'))
t2 = clabel(C, h); fprintf('%d\n', double(numel(get(gca, 'Children')) == n1)), disp(size(t2))
t3 = clabel(C, h, 'VerticalAlignment', 'bottom'); t4 = clabel(C, h, 'VerticalAlignment', 'bottom');
fprintf('%d\n', double(numel(get(gca, 'Children')) == n1)), disp(get(t4{1}, 'VerticalAlignment'))
t = clabel(C, {h{1}}); disp(size(t))
t = clabel(C, h, 4); disp(size(t)), disp(get(h{1}, 'TextList')), disp(get(t{1}, 'String'))
t = clabel(C, h); disp(size(t))
t = clabel(C, h, [2 6], 'FontSize', 14); disp(get(t{1}, 'FontSize'))
t = clabel(C, h); disp(size(t)), disp(get(t{2}, 'FontSize'))
t = clabel(C, h, []); disp(size(t)), disp(numel(get(gca, 'Children')))
% Refusals.
hold on; p = plot(1:3); hold off
try, clabel(C, [h h]), catch err, disp(err), end
try, clabel(C, p), catch err, disp(err), end
try, clabel(C, h, 'manual'), catch err, disp(err), end
try, clabel('ab'), catch err, disp(err), end
try, clabel(true(2)), catch err, disp(err), end
try, clabel(C, struct('a', 1)), catch err, disp(err), end
try, clabel(ones(3)), catch err, disp(err), end
try, clabel(C, ones(2)), catch err, disp(err), end
try, clabel(C, 'Rotation'), catch err, disp(err), end
try, clabel(), catch err, disp(err), end
try, [a, b] = clabel(C), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
