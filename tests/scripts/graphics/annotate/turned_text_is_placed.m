% A turned text turns about its anchor, the middle of the plot box at (414, 324): the alignments
% name the sides of the turned text. Each case is drawn in a figure of its own.
cases = {90, 'bottom', 'left'; 90, 'top', 'right'; 270, 'middle', 'center'; 180, 'top', 'left'};
for k = 1:size(cases, 1)
    figure;
    axis([0 1 0 1]);
    text(0.5, 0.5, 'TURNED', 'Rotation', cases{k, 1}, 'VerticalAlignment', cases{k, 2}, ...
         'HorizontalAlignment', cases{k, 3}, 'Color', [1 0 0], 'FontSize', 20);
end
disp('done')
