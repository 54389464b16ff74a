% Limits set many times in a row: whatever reads next sees the last ones, in a figure with a window.
ax = gca;
for k = 1:200, set(ax, 'XLim', [0 k]); end
disp(get(ax, 'XTick'))
disp(get(ax, 'XTickLabel'))
set(ax, 'YLim', [-1000 1000], 'YLimMode', 'manual');
disp(get(ax, 'CameraTarget'))
% Fixing the ticks keeps those of the last limits.
set(ax, 'XLim', [0 7]);
set(ax, 'XTickMode', 'manual');
set(ax, 'XLim', [0 100]);
disp(get(ax, 'XTick'))
% Linked axes take the last set of either.
ax2 = axes('Position', [0.6 0.6 0.3 0.3]);
linkaxes({ax, ax2}, 'x');
set(ax2, 'XLim', [0 8]); set(ax, 'XLim', [0 3]);
disp(get(ax2, 'XLim'))
set(ax, 'XLim', [0 4]); set(ax2, 'XLim', [0 9]);
disp(get(ax, 'XLim'))
% A refused value in a run of sets changes nothing.
set(ax2, 'XLim', [0 5]);
try, set(ax2, 'XLim', [5 1]), catch err, disp(err), end
disp(get(ax2, 'XLim'))
disp(get(ax, 'XLim'))
