% fill: refused calls make nothing; the colour argument's forms; the polygons of vectors and matrices.
x = [0 1 1]; y = [0 0 1];
try, fill(x, y), catch err, disp(err), end
try, [a, b] = fill(x, y, 'r'), catch err, disp(err), end
try, fill(x, y, 1, x, y), catch err, disp(err), end
try, fill(x, y, 'FaceColor', 'r'), catch err, disp(err), end
try, fill(ones(2,2,2), ones(2,2,2), 'r'), catch err, disp(err), end
try, fill(x, y, [1 2 3]), catch err, disp(err), end
try, fill(x, y, []), catch err, disp(err), end
try, fill([1 2; 3 4], 5, 'r'), catch err, disp(err), end
try, fill(x, y, true), catch err, disp(err), end
try, fill(x, [0 1], 'r'), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
h = fill(gca, 'FaceAlpha', 0.5); disp(size(h))
% Colour forms.
h = fill(x, y, [0.2 0.5 0.9]); disp(get(h{1}, 'FaceColor')); disp(isempty(get(h{1}, 'CData')))
h = fill(x, y, [0.2; 0.5; 0.9]); disp(get(h{1}, 'FaceColor')); disp(get(h{1}, 'CData'))
h = fill(x, y, 'r--o');
disp(get(h{1}, 'FaceColor')); disp(get(h{1}, 'LineStyle')); disp(get(h{1}, 'Marker'))
h = fill(x, y, '--'); disp(get(h{1}, 'FaceColor'))
h = fill(x, y, [1; 2; 3], 'FaceColor', 'r'); disp(get(h{1}, 'FaceColor')); disp(get(h{1}, 'CData'))
% A scalar against a vector: one polygon; its colour value only sets the range.
h = fill(1, [1 2 3], 5);
disp(get(h{1}, 'XData')); disp(get(h{1}, 'YData')); disp(get(gca, 'CLim'))
% One range for every group of a call; NaN is skipped wherever it stands.
h = fill(x, y, 1, x, y, 3); disp(get(gca, 'CLim')); disp(numel(h))
h = fill(x, y, NaN, x, y, 2, x, y, 5); disp(get(gca, 'CLim'))
% Matrices: one polygon per column, in creation order.
X = [0 1 1 0; 2 3 3 2; 4 5 5 4]; Y = X + 10;
h = fill(X, Y, [1 2 3 4]); disp(numel(h)); disp(get(h{2}, 'FaceColor')); disp(get(h{2}, 'CData'))
disp(get(h{1}, 'XData'))
M = magic(4); M = M(:, 1:3);
h = fill([1 2 3], M, [1; 2; 3; 4]); disp(numel(h)); disp(get(h{3}, 'YData'))
h = fill([0 1 1; 2 3 3]', [0 0 1; 0 0 1]', 'r'); disp(get(h{1}, 'XData'))
