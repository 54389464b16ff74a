figure;
ax = axes('Position', [0.1 0.1 0.8 0.85], 'Color', [1 1 0], 'XTick', [], 'YTick', []);
%!export 1 manual.png
set(ax, 'Position', [0 0 1 1]);
%!export 1 whole.png
set(ax, 'Units', 'pixels');
p = get(ax, 'Position');
disp(p(3:4))
figure;
bar([3 5 2]);
set(gca, 'Position', [0.2 0.2 0.6 0.75], 'Color', [1 1 0]);
%!export 2 bar.png
