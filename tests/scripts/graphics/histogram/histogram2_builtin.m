% histogram2: per-axis bins, counts and normalisation; the axes it prepares; refusals.
h = histogram2([1 2 3], [1 2 3]); h = h{1};
disp(get(h, 'XBinEdges')), disp(get(h, 'YBinEdges')), disp(get(h, 'NumBins')), disp(get(h, 'BinWidth')), disp(get(h, 'YBinLimits'))
disp(get(h, 'BinCounts'))
norms = {'probability', 'percentage', 'cumcount', 'cdf', 'countdensity', 'pdf'};
for k = 1:numel(norms), set(h, 'Normalization', norms{k}); disp(norms{k}), disp(get(h, 'Values')), end
% Per-axis drivers: a width, limits then a count, manual limits with a width.
h = histogram2(0.3:0.1:2.7, 0.3:0.1:2.7, 'BinWidth', [1 1]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'XBinLimits'))
h = histogram2(1:10, 1:10, 'XBinLimits', [0 10], 'NumBins', [4 4]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'XBinLimits')), disp(get(h{1}, 'BinWidth'))
h = histogram2(1:10, 1:10, 'XBinLimits', [0 10], 'BinWidth', [3 3]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'NumBins'))
h = histogram2(1:10, 1:10, 'XBinEdges', [0 5 10], 'YBinLimits', [0 1]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'YBinEdges'))
h = histogram2(1:10, 1:10, 'BinWidth', [1e-6 1]); disp(get(h{1}, 'NumBins'))
x = randn(100, 1); y = randn(100, 1);
h = histogram2(x, y, 5); disp(get(h{1}, 'NumBins'))
h = histogram2(x, y, [5 10]); disp(get(h{1}, 'NumBins'))
h = histogram2(x, y, 5, 'NumBins', [3 4]); disp(get(h{1}, 'NumBins'))
h = histogram2(x, y); c = get(h{1}, 'BinCounts'); disp(sum(c(:)))
% One value throughout bins over a unit range around it; no finite y bins y around 0.
h = histogram2([5 5 5], [5 5 5], 2); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'BinCounts'))
h = histogram2([1 2 3], [NaN NaN NaN], 2); disp(get(h{1}, 'YBinEdges')), disp(get(h{1}, 'BinCounts'))
% Edges: inner edges count to the right, the last edge in the last bin, a pair only when both find a bin.
h = histogram2([0 1 2 2 3 NaN 1], [0 0 0 2 0 0 NaN], [0 1 2], [0 1 2]); disp(get(h{1}, 'BinCounts'))
h = histogram2([0.5 1.5 -5 9], [0.5 0.5 0.5 0.5], [-Inf 0 1 Inf], [0 1]); disp(get(h{1}, 'BinCounts')), disp(get(gca, 'XLim'))
h = histogram2(x, y, [0 1 1 2], [0 1]); disp(get(h{1}, 'NumBins')), disp(get(h{1}, 'BinWidth'))
h = histogram2(logical([1 0 1]), logical([1 1 1]), [0 0.5 1], [0 2]); disp(get(h{1}, 'BinCounts'))
h = histogram2('XBinEdges', [0 1 2], 'YBinEdges', [0 1], 'BinCounts', [3; 4]); disp(get(h{1}, 'Values')), disp(get(h{1}, 'BinCountsMode'))
% Zero counts normalise to NaN.
h = histogram2([5 6], [5 6], [0 1], [0 1], 'Normalization', 'probability'); disp(get(h{1}, 'Values'))
% A change of limits mode alone rebins that axis; an uneven width survives a recount.
h = histogram2(1:10, 1:10); h = h{1}; set(h, 'XBinLimits', [0 4]); disp(get(h, 'XBinEdges'))
set(h, 'XBinLimitsMode', 'auto'); disp(get(h, 'XBinEdges')), disp(get(h, 'XBinLimits'))
set(h, 'XBinEdges', [0 1 5 10]); set(h, 'Normalization', 'pdf'); disp(get(h, 'BinWidth'))
% The axes: three limit methods tight; the 3-D view unless tile or hold; SeriesIndex.
cla; view(2); histogram2(x, y); disp(get(gca, 'XLimitMethod')), disp(get(gca, 'YLimitMethod')), disp(get(gca, 'ZLimitMethod')), disp(get(gca, 'View'))
cla; view(2); histogram2(x, y, 'DisplayStyle', 'TILE'); disp(get(gca, 'View'))
cla; view(2); hold on; histogram2(x, y); disp(get(gca, 'View')); hold off
cla; n = get(gca, 'NextSeriesIndex'); hold on; histogram2(x, y); disp(get(gca, 'NextSeriesIndex') - n)
histogram2(x, y, 'SeriesIndex', 3); disp(get(gca, 'NextSeriesIndex') - n); hold off
% Refusals leave the axes as they were.
cla; hold on; histogram2(x, y); n = numel(get(gca, 'Children'));
try, histogram2(x), catch err, disp(err), end
try, [a, b] = histogram2(x, y), catch err, disp(err), end
try, histogram2(x, y, [1 2 3]), catch err, disp(err), end
try, histogram2(x, y, 0), catch err, disp(err), end
try, histogram2(x, y, NaN), catch err, disp(err), end
try, histogram2(x, y, 2.5), catch err, disp(err), end
try, histogram2(x, y, [0 2 1], [0 1]), catch err, disp(err), end
try, histogram2(x, y, 1, [0 1]), catch err, disp(err), end
try, histogram2(x, y, [0 1], [1 0]), catch err, disp(err), end
try, histogram2(x, y, 1, 2, 3), catch err, disp(err), end
try, histogram2(gca, x), catch err, disp(err), end
try, histogram2(x * 1i, y), catch err, disp(err), end
try, histogram2({1}, {1}), catch err, disp(err), end
try, histogram2(ones(2, 3), ones(3, 2)), catch err, disp(err), end
try, histogram2(ones(0, 3), ones(3, 0)), catch err, disp(err), end
try, histogram2(ones(2, 2, 2), ones(2, 2, 3)), catch err, disp(err), end
try, histogram2(x, y, 'BinCounts', [1 2], 'NumBins', [2 2]), catch err, disp(err), end
try, histogram2(x, y, 'BinWidth', [NaN 1]), catch err, disp(err), end
histogram2([], []); disp(numel(get(gca, 'Children')) - n)
hold off
% A refused call takes back the axes it made.
figure; try, histogram2(1:3, 1:3, 'BinWidth', [-1 1]), catch err, disp(err), end, disp(numel(get(gcf, 'Children')))
