figure;
h = fill([0 1 1], [0 0 1], 'r');
set(h{1}, 'EdgeColor', 'none');
set(gca, 'Visible', 'off');
%!export 1 triangle.png
disp(numel(h))
