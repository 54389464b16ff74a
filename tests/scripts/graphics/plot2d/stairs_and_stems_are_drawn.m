% stairs and stem of [1 3 2] drawn and exported: the staircase fills the plot box, the stems rise
% from the baseline to their markers.
h = stairs([1 3 2]); set(h{1}, 'Color', [1 0 0]);
%!export 1 stairs.png
figure; h = stem([1 3 2]); set(h{1}, 'Color', [0 0 1]); disp(get(gca, 'YLim'))
%!export 2 stem.png
