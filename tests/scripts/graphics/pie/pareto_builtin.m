% pareto: bars, cumulative line, shown bars, tick labels and the percent axes.
figure; h = pareto([5 3 2]); disp(size(h)), disp(get(h{1}, 'Type')), disp(get(h{2}, 'Type'))
disp(get(h{1}, 'YData')), disp(get(h{2}, 'YData'))
disp(get(gca, 'XLim')), disp(get(gca, 'XTick')), disp(get(gca, 'YLim'))
figure; [h, ax] = pareto([5 3 2]); disp(size(ax)), disp(get(ax{2}, 'YTickLabel')), disp(get(ax{2}, 'YAxisLocation'))
disp(get(gcf, 'NextPlot')), disp(get(gca, 'YTick'))
% Thresholds and the cap of ten bars.
figure; pareto([5 3 2], 0.5); disp(get(gca, 'XTick'))
figure; pareto([5 3 2], 0.8); disp(get(gca, 'XTick'))
figure; pareto([5 3 2], 0); disp(get(gca, 'XTick'))
figure; pareto([5 3 2], int8(1)); disp(get(gca, 'XTick'))
figure; pareto(ones(1, 15)); disp(get(gca, 'XLim'))
figure; pareto([0 0 0]); disp(get(gca, 'XTick')), disp(get(gca, 'YLim') == [0 eps])
% Tick labels: positions in y, or the given labels in sorted order.
figure; pareto([1 3 2]); disp(get(gca, 'XTickLabel'))
figure; pareto([1 3 2], {'a', 'b', 'c'}); disp(get(gca, 'XTickLabel'))
figure; pareto([1 3 2], [1/3 1e16 2.5]); disp(get(gca, 'XTickLabel'))
figure; pareto([1 3], [1+2i 3-4i]); disp(get(gca, 'XTickLabel'))
figure; pareto([3 1 2], [10 20 30 40]); disp(get(gca, 'XTickLabel'))
figure; pareto([3 1 2], ["x" "y" "z"], 0.5); disp(get(gca, 'XTickLabel')), disp(get(gca, 'XTick'))
figure; pareto([3 1 2], {'x', 'y', 'z'}, 'abc'); disp(get(gca, 'XTick'))
figure; h = pareto([1+2i 3]); disp(get(h{1}, 'YData'))
figure; [h, ax] = pareto([10 6 4 3]); disp(get(ax{1}, 'YTick')), disp(get(ax{2}, 'YTickLabel'))
figure; pareto([-1 -2]); disp(get(gca, 'YLim'))
% Axes created long before still get percent ticks of the new limits.
figure; a = axes; plot(a, 1:100); [h, ax] = pareto(a, [5 3 2]); disp(get(ax{1}, 'YTick')), disp(get(ax{2}, 'YTickLabel'))
% The next plot in the figure removes the percent axes; hold on leaves the figure's NextPlot.
figure; pareto([5 3 2]); disp(numel(get(gcf, 'Children'))), plot(1:3); disp(numel(get(gcf, 'Children')))
figure; plot(1:3); hold on; pareto([5 3 2]); disp(get(gcf, 'NextPlot')), hold off
% Refusals.
figure; axes; n = numel(get(gcf, 'Children'));
try, pareto(), catch err, disp(err), end
try, pareto(gca), catch err, disp(err), end
try, pareto(5), catch err, disp(err), end
try, pareto([1 NaN 2]), catch err, disp(err), end
try, pareto([1 2; 3 4]), catch err, disp(err), end
try, pareto('abc'), catch err, disp(err), end
try, pareto([true false]), catch err, disp(err), end
try, pareto([5 3 2], 1.5), catch err, disp(err), end
try, pareto([5 3 2], -0.1), catch err, disp(err), end
try, pareto([5 3 2], NaN), catch err, disp(err), end
try, pareto([5 3 2], 'a'), catch err, disp(err), end
try, pareto([5 3 2], 0.8, 1), catch err, disp(err), end
try, pareto([3 1 2], [10 20]), catch err, disp(err), end
try, pareto([3 1 2], []), catch err, disp(err), end
try, pareto([3 1 2], 'abc'), catch err, disp(err), end
try, pareto([3 1 2], {'a' 'b' 'c'}, 2), catch err, disp(err), end
try, [a, b, c] = pareto([1 2]), catch err, disp(err), end
disp(numel(get(gcf, 'Children')))
figure; pax = polaraxes; try, pareto(pax, [1 2]), catch err, disp(err), end
