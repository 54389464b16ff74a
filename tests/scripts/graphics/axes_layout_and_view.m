figure;
ax = gca;
set(ax, 'XLim', [0 10]);
disp(get(ax, 'Position'))
disp(get(ax, 'TickDir'))
disp(get(ax, 'CameraTarget'))
c = get(ax, 'CameraPosition');
disp(c(3) > 1)
set(ax, 'Position', [0.2 0.2 0.5 0.5]);
set(ax, 'YLim', [0 1]);
disp(get(ax, 'Position'))
