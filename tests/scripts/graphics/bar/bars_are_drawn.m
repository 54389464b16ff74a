% bar([3 1 2]) drawn and exported, each bar in its own colour: the boxes of the three faces keep
% the heights 3:1:2 over a base at the bottom of the plot box.
h = bar([3 1 2]); set(h{1}, 'FaceColor', 'flat', 'CData', [1 0 0; 0 1 0; 0 0 1], 'EdgeColor', 'none');
set(gca, 'XLim', [0.5 3.5], 'YLim', [0 3], 'TickLength', [0 0]);
%!export 1 bars.png
