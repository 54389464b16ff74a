% bar([3 1 2]) drawn and exported, each bar in its own colour: the boxes of the three faces keep
% the heights 3:1:2 over a base at the bottom of the plot box.
h = bar([3 1 2]); set(h{1}, 'FaceColor', 'flat', 'CData', [1 0 0; 0 1 0; 0 0 1], 'EdgeColor', 'none');
set(gca, 'XLim', [0.5 3.5], 'YLim', [0 3], 'TickLength', [0 0]);
%!export 1 bars.png
% area([2 2; 1 1]') in red under blue: the first series fills the lower two thirds, the second the rest.
figure; h = area([2 2; 1 1]'); set(h{1}, 'FaceColor', [1 0 0], 'EdgeColor', 'none'); set(h{2}, 'FaceColor', [0 0 1], 'EdgeColor', 'none');
set(gca, 'XLim', [1 2], 'YLim', [0 3], 'TickLength', [0 0]);
%!export 2 areas.png
