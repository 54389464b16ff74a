figure;
ax = gca;
set(ax, 'Color', [1 1 0]);
%!export 1 first.png
set(ax, 'Visible', 'off');
%!export 1 hidden.png
disp(get(ax, 'Visible'))
