% quiver and quiver3: forms, scale, LineSpec and 'filled', refusals, geometry updates.
U = ones(2, 2); V = ones(2, 2);
q = quiver([1 2], [1 2], U, V); disp(class(q)), disp(size(q)), disp(get(q{1}, 'Type')), disp(get(q{1}, 'AutoScaleFactor'))
disp(get(gca, 'XLim')), disp(get(gca, 'View'))
q = quiver(U, V); disp(get(q{1}, 'XData')), disp(get(q{1}, 'YData'))
q = quiver(1:4, 1:4); disp(get(q{1}, 'XData')), disp(get(q{1}, 'YData'))
q = quiver((1:3)', (1:3)'); disp(get(q{1}, 'XData')), disp(get(q{1}, 'YData'))
q = quiver(U, V, 0); disp(get(q{1}, 'AutoScale'))
q = quiver(U, V, -2); disp(get(q{1}, 'AutoScale')), disp(get(q{1}, 'AutoScaleFactor'))
q = quiver(U, V, 2); disp(get(q{1}, 'AutoScale')), disp(get(q{1}, 'AutoScaleFactor'))
q = quiver(U, V, 'ro'); disp(get(q{1}, 'Color')), disp(get(q{1}, 'Marker')), disp(get(q{1}, 'ShowArrowHead')), disp(get(q{1}, 'MarkerEdgeColor'))
q = quiver(U, V, 'o', 'ShowArrowHead', 'on'); disp(get(q{1}, 'ShowArrowHead'))
q = quiver(U, V, 'filled'); disp(get(q{1}, 'MarkerFaceColor'))
q = quiver(U, V, 'filled', 'MarkerFaceColor', 'r'); disp(get(q{1}, 'MarkerFaceColor'))
q = quiver(1:2, (1:3)', ones(3, 2), ones(3, 2)); disp(get(q{1}, 'YData'))
q = quiver(int32(U), single(V)); disp(class(get(q{1}, 'UData')))
q = quiver(U * (1 + 1i), V); disp(get(q{1}, 'UData'))
q = builtin::quiver(U, V); disp(size(q))
q = quiver([], []); disp(size(q))
% Refusals change nothing.
cla; quiver(U, V); n = numel(get(gca, 'Children'));
try, quiver(U, V, [1 2]), catch err, disp(err), end
try, quiver(U, V, 'r', 2), catch err, disp(err), end
try, quiver(U, V, 'r', 'b'), catch err, disp(err), end
try, quiver(U, V, true), catch err, disp(err), end
try, quiver(U, V, 'xyz'), catch err, disp(err), end
try, quiver(gca, U), catch err, disp(err), end
try, quiver(U), catch err, disp(err), end
try, quiver('a', U), catch err, disp(err), end
try, quiver(U, ones(3)), catch err, disp(err), end
try, quiver(ones(2,2,2,2), ones(2,2,2,2)), catch err, disp(err), end
try, quiver(1:2, ones(2), U, V), catch err, disp(err), end
try, quiver(1:3, 1:2, U, V), catch err, disp(err), end
try, quiver(1:2, 1:3, U, V), catch err, disp(err), end
try, quiver(ones(3), ones(3), U, V), catch err, disp(err), end
try, quiver(1, 2, 3, 4, 5, 6), catch err, disp(err), end
try, [a, b] = quiver(U, V), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% quiver3.
q = quiver3(1, 1, 1, 0, 0, 1); disp(get(q{1}, 'Type')), disp(get(gca, 'View')), disp(get(gca, 'ZLim'))
q = quiver3([1 2 3], [0 0 0], [0 0 0], [1 1 1]); disp(get(q{1}, 'XData')), disp(get(q{1}, 'YData'))
q = quiver3(ones(2, 3), ones(2, 3), ones(2, 3), ones(2, 3)); disp(get(q{1}, 'XData')), disp(get(q{1}, 'YData'))
q = quiver3(1:3, ones(2, 3), ones(2, 3), ones(2, 3), ones(2, 3), ones(2, 3)); disp(size(get(q{1}, 'YData')))
try, quiver3(1, 2, 3), catch err, disp(err), end
try, quiver3(ones(2), ones(3), ones(3), ones(3)), catch err, disp(err), end
try, quiver3(ones(3), ones(3), ones(3), ones(2)), catch err, disp(err), end
try, quiver3(1:2, 1:3, ones(3), ones(3), ones(3), ones(3)), catch err, disp(err), end
try, quiver3(1:3, 1:2, ones(3), ones(3), ones(3), ones(3)), catch err, disp(err), end
try, quiver3(1:3, 1:3, 1:3, 1:3, 1:3, 1:3, 'off'), catch err, disp(err), end
try, quiver3(1, 2, 3, 4, 5, 6, 7, 8), catch err, disp(err), end
% A set of a data or scaling property recomputes the arrows (and so the limits); a colour does not.
figure; q = quiver(0, 0, 1, 0, 0); disp(get(gca, 'XLim'))
set(q{1}, 'UData', 3); disp(get(gca, 'XLim'))
set(q{1}, 'Color', 'r'); disp(get(gca, 'XLim'))
