text(0.5, 0.5, 'Hello', 'FontSize', 40, 'Color', [1 0 0], 'HorizontalAlignment', 'center');
%!export 1 text.png
disp('done')
