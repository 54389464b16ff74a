% A text turned by an angle that is not a quarter turn is drawn turned, about its anchor (the
% middle of the plot box), with its alignments naming the sides of the turned text.
figure;
axis([0 1 0 1]);
text(0.5, 0.5, 'TURNED', 'Rotation', 45, 'VerticalAlignment', 'middle', 'HorizontalAlignment', 'center', ...
     'Color', [1 0 0], 'FontSize', 20);
%!export 1 middle.png
figure;
axis([0 1 0 1]);
text(0.5, 0.5, 'TURNED', 'Rotation', -30, 'VerticalAlignment', 'bottom', 'HorizontalAlignment', 'left', ...
     'Color', [1 0 0], 'FontSize', 20);
%!export 2 corner.png
disp('done')
