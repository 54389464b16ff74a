% binscatter: argument checks before anything is made, the bins, counts and colour bar.
f = figure; x = [1 2 2 3 4 5]; y = [1 1 2 3 5 8];
h = binscatter(x, y, 5); b = h{1}; disp(get(b, 'NumBins')), disp(get(b, 'NumBinsMode'))
h = binscatter(x, y, [10 20]); disp(size(get(h{1}, 'Values'))), disp(numel(get(h{1}, 'XBinEdges')))
h = binscatter(x, y, 250); disp(get(h{1}, 'NumBins'))
h = binscatter(x, y, 'NumBins', 7); disp(get(h{1}, 'NumBins'))
h = binscatter(x, y, 'ShowEmptyBins', true); disp(get(h{1}, 'ShowEmptyBins'))
h = binscatter(x, y, 'ShowEmptyBins', 0); disp(get(h{1}, 'ShowEmptyBins'))
h = binscatter(x, y, 'XLimitsMode', 'manual', 'XLimits', [0 1]); disp(get(h{1}, 'XLimits'))
% Refusals: nothing is made.
cla; n = numel(get(gca, 'Children'));
try, binscatter(x, y, 0), catch err, disp(err), end
try, binscatter(x, y, 251), catch err, disp(err), end
try, binscatter(x, y, 2.5), catch err, disp(err), end
try, binscatter(x, y, [0 10]), catch err, disp(err), end
try, binscatter(x, y, [10 300]), catch err, disp(err), end
try, binscatter(x, y, [1 2 3]), catch err, disp(err), end
try, binscatter(x, y, []), catch err, disp(err), end
try, binscatter(x, y, 1+2i), catch err, disp(err), end
try, binscatter(gca, x, y, 1+2i), catch err, disp(err), end
try, binscatter(gca, x, y, 'c'), catch err, disp(err), end
try, binscatter(x, y, 'ShowEmptyBins', 'yes'), catch err, disp(err), end
try, binscatter(x, y, 'ShowEmptyBins', [1 0]), catch err, disp(err), end
try, binscatter(x, y', 5), catch err, disp(err), end
try, binscatter(x, y, 'XLimitsMode', 'manual'), catch err, disp(err), end
try, binscatter(x, y, 'NumBinsMode', 'manual'), catch err, disp(err), end
try, binscatter(x + 1i, y), catch err, disp(err), end
try, binscatter('abcdef', y), catch err, disp(err), end
try, binscatter([], []), catch err, disp(err), end
try, binscatter(x, y, 'NumBins', [7 8 9]), catch err, disp(err), end
try, binscatter(x, y, 'NumBins', zeros(1, 0)), catch err, disp(err), end
try, binscatter(x), catch err, disp(err), end
try, binscatter(x, y, 5, 6), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
% One point; only non-finite data.
cla; h = binscatter(3, 4); b = h{1};
disp(get(b, 'XLimits')), disp(get(b, 'NumBins')), disp(get(b, 'Values')), disp(get(gca, 'CLim'))
c = findobj(gcf, 'Type', 'colorbar'); disp(numel(c)), disp(get(c, 'Ticks')), disp(get(get(c, 'Label'), 'String'))
cla; h = binscatter([NaN Inf], [1 2]); b = h{1};
disp(get(b, 'XLimits')), disp(get(b, 'YLimits')), disp(get(b, 'NumBins')), disp(get(b, 'XBinEdges')), disp(get(b, 'Values'))
% Points on an interior edge count in the lower bin.
cla; h = binscatter([1 2 2 3], [1 1 1 1], [2 1]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'Values'))
% 45 points in the fullest bin.
cla; h = binscatter([ones(1, 45) 10], [ones(1, 45) 10], [2 2]); disp(get(gca, 'CLim')), disp(get(findobj(gcf, 'Type', 'colorbar'), 'Ticks'))
% Zooming keeps the bins; setting XLimits rebins.
e = get(h{1}, 'XBinEdges'); xlim([0 100]); disp(isequal(get(h{1}, 'XBinEdges'), e))
set(h{1}, 'XLimits', [0 5]); disp(get(h{1}, 'XLimitsMode')), disp(get(h{1}, 'Values'))
% Two calls keep one colour bar and the sky colormap.
cla; colormap(gca, 'parula'); binscatter(x, y); binscatter(x, y);
disp(numel(findobj(gcf, 'Type', 'colorbar'))), disp(get(gca, 'Colormap'))
% Small integer classes are stored as double rows; a later scalar NumBins bins n by n.
cla; h = binscatter(int8(x), int8(y')'); disp(class(get(h{1}, 'XData'))), disp(size(get(h{1}, 'XData')))
set(h{1}, 'NumBins', 7); disp(size(get(h{1}, 'Values')))
% Manual NumBins with no point inside manual limits: the edges spread over [0 1.005].
cla; h = binscatter(x, y, 2, 'XLimits', [100 200]); disp(get(h{1}, 'XBinEdges')), disp(get(h{1}, 'Values'))
