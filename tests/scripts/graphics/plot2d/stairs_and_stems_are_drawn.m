% stairs and stem of [1 3 2] drawn and exported: the staircase fills the plot box, the stems rise
% from the baseline to their markers. No tick marks: the staircase runs along the box's edges,
% where a tick mark drawn with the axes would cover its first pixels.
h = stairs([1 3 2]); set(h{1}, 'Color', [1 0 0]); set(gca, 'TickLength', [0 0]);
%!export 1 stairs.png
figure; h = stem([1 3 2]); set(h{1}, 'Color', [0 0 1]); disp(get(gca, 'YLim'))
%!export 2 stem.png
