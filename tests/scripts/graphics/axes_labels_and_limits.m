figure;
ax = gca;
t = get(ax, 'Title');
disp(get(t, 'Type'))
disp(get(t, 'FontWeight'))
disp(get(t, 'FontSize'))
x = get(ax, 'XLabel');
disp(get(x, 'FontWeight'))
disp(numel(get(ax, 'Children')))
disp(get(ax, 'YTickLabel'))
set(ax, 'xlim', [0 5]);
disp(get(ax, 'XLimMode'))
set(ax, 'PlotBoxAspectRatio', [2 4 8]);
disp(get(ax, 'PlotBoxAspectRatio'))
set(ax, 'FontSize', 20);
disp(get(t, 'FontSize'))
