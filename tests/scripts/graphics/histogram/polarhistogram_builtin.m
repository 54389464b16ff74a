% polarhistogram: bins snapped to the angular grid, counts that wrap round a turn, refusals.
theta = [0.1 0.2 1.7];
h = polarhistogram(theta, [0 pi/2 pi]); h = h{1}; disp(get(h, 'BinCounts')), disp(get(h, 'Values')), disp(get(gca, 'RLim'))
h = polarhistogram(linspace(0.1, 6.0, 50), 4); disp(get(h{1}, 'BinEdges') / pi), disp(get(h{1}, 'BinLimits') / pi)
h = polarhistogram(linspace(-1, 6, 50), 4); disp(get(h{1}, 'BinLimits') / pi), disp(get(h{1}, 'BinWidth') / pi)
h = polarhistogram(linspace(0.3, 2.0, 10), 3); disp(get(h{1}, 'BinLimits')), disp(get(h{1}, 'BinWidth'))
h = polarhistogram(rand(1, 100) * 2 * pi, 12); disp(get(h{1}, 'NumBins'))
h = polarhistogram(rand(1, 1000) * 2 * pi); disp(get(h{1}, 'BinLimits') / pi)
% Even edges: the last edge and past it wrap into the first bins; negative angles are not counted.
h = polarhistogram([2*pi 2*pi+0.1 0.1 -0.5 NaN], 'BinEdges', linspace(0, 2*pi, 5)); disp(get(h{1}, 'BinCounts'))
% Uneven edges: angles modulo a turn from the first edge.
h = polarhistogram([-pi/2 0.5], 'BinEdges', [0 1 3 2*pi]); disp(get(h{1}, 'BinCounts'))
h = polarhistogram([0.5-2*pi 3 4], 'BinEdges', [0 1 3]); disp(get(h{1}, 'BinCounts'))
h = polarhistogram('BinEdges', [0 1 2], 'BinCounts', [1 3], 'Normalization', 'cdf'); disp(get(h{1}, 'Values'))
h = polarhistogram('BinEdges', [0 1 2], 'BinCounts', [1 3], 'Normalization', 'probability'); disp(get(h{1}, 'Values'))
h = polarhistogram(theta, 'NumBins', 8, 'BinEdges', [0 1 2]); disp(get(h{1}, 'BinCounts'))
% Manual limits subdivide the limits themselves.
h = polarhistogram(theta, 'BinLimits', [0 2], 'NumBins', 4); disp(get(h{1}, 'BinEdges')), disp(get(h{1}, 'BinCounts'))
% A set recomputes; morebins recounts into the new bins.
h = polarhistogram(rand(1, 100) * 2 * pi, 10); h = h{1}; set(h, 'NumBins', 4); disp(get(h, 'BinEdges') / pi)
set(h, 'NumBins', 10); disp(morebins(h)), disp(numel(get(h, 'BinEdges')) - 1), disp(sum(get(h, 'BinCounts')))
% Nothing to bin makes nothing.
h = polarhistogram([]); disp(size(h))
h = polarhistogram(gca); disp(size(h))
% SeriesIndex given leaves the series counter as it was.
cla; hold on; n = get(gca, 'NextSeriesIndex'); polarhistogram(theta); disp(get(gca, 'NextSeriesIndex') - n)
polarhistogram(theta, 'SeriesIndex', 2); disp(get(gca, 'NextSeriesIndex') - n)
m = numel(get(gca, 'Children'));
h = polarhistogram(theta, 'BinMethod', 'integers'); disp(get(h{1}, 'BinMethod'))
try, polarhistogram(theta, [0 7]), catch err, disp(err), end
try, polarhistogram(theta, 'BinEdges', [0 1 2], 'NumBins', 8), catch err, disp(err), end
try, polarhistogram(theta, 0), catch err, disp(err), end
try, polarhistogram(theta, 'BinWidth', -1), catch err, disp(err), end
try, polarhistogram(), catch err, disp(err), end
try, [a, b] = polarhistogram(theta), catch err, disp(err), end
disp(numel(get(gca, 'Children')) - m)
hold off
cla; try, polarhistogram(axes, theta), catch err, disp(err), end
