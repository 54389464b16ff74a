% A vertical line over the whole plot box height next to Chinese text; then a labelled line, its
% label turned along the line, right of it and just under the top.
xline(0.5, 'Color', [0 0 1], 'LineWidth', 2);
text(0.3, 0.5, '中文标签', 'FontSize', 30, 'Color', [1 0 0]);
%!export 1 smoke.png
xline(0.25, '-', '标签', 'Color', [0 0.6 0]);
%!export 1 label.png
disp('done')
