% histogram: bins, counts and normalisation of the object; recomputation after set; refusals.
h = histogram([1 2 2 3 3 3]); h = h{1};
disp(get(h, 'BinEdges')), disp(get(h, 'BinWidth')), disp(get(h, 'NumBins')), disp(get(h, 'BinCounts')), disp(get(h, 'BinLimits'))
set(h, 'Normalization', 'probability'); disp(get(h, 'Values')), disp(get(h, 'BinEdges'))
set(h, 'Normalization', 'cdf'); v = get(h, 'Values'); disp(v(end))
set(h, 'Normalization', 'countdensity'); disp(get(h, 'Values'))
h = histogram(1:10, 'BinLimits', [0 10], 'NumBins', 4); disp(get(h{1}, 'BinEdges')), disp(get(h{1}, 'BinLimitsMode'))
h = histogram([NaN Inf]); disp(get(h{1}, 'BinEdges')), disp(get(h{1}, 'BinWidth')), disp(get(h{1}, 'NumBins'))
h = histogram([]); disp(class(h)), disp(size(h))
h = histogram([], 5); disp(size(h)), disp(get(h{1}, 'NumBins'))
h = histogram(1:10, [1]); disp(get(h{1}, 'NumBins'))
h = histogram(1:10, [0 5 10]); disp(get(h{1}, 'BinCounts'))
h = histogram(1:10, 'NumBins', 4, 'BinEdges', [0 1 2]); disp(get(h{1}, 'BinEdges'))
h = histogram('BinEdges', [0 1 2], 'BinCounts', [3 4]); disp(get(h{1}, 'Values')), disp(get(h{1}, 'BinCountsMode'))
h = histogram([5 5 5], 3); disp(get(h{1}, 'BinCounts'))
h = histogram(int16([1 2 3 4]), 'BinWidth', 2); disp(get(h{1}, 'BinEdges'))
% A set of bin properties recomputes; one of other properties only recounts.
h = histogram(1:10, 5); h = h{1}; set(h, 'NumBins', 2); disp(get(h, 'BinEdges'))
set(h, 'BinWidth', 4); disp(get(h, 'BinEdges'))
set(h, 'BinEdges', [0 3 10]); disp(get(h, 'BinCounts')), disp(get(h, 'BinWidth'))
set(h, 'Data', [1 1 1]); disp(get(h, 'BinCounts'))
set(h, 'BinLimits', [0 2], 'NumBins', 4); disp(get(h, 'BinEdges'))
% Manual limits that were never given bin over the data's range.
h = histogram(1:10, 'BinLimitsMode', 'manual'); disp(get(h{1}, 'BinEdges')), disp(get(h{1}, 'BinCounts'))
h = histogram(randn(1, 1000), 'BinMethod', 'integers'); disp(all(mod(get(h{1}, 'BinEdges'), 1) == 0.5))
h = histogram([-Inf 1 2], 'BinEdges', [-Inf 0 1 2]); disp(get(h{1}, 'BinCounts'))
h = histogram([1 2 3 Inf], 'BinEdges', [0 1 2 Inf]); disp(get(h{1}, 'BinCounts'))
cla; histogram(1:3); histogram(1:4); disp(numel(get(gca, 'Children')))
% A call refused once its object exists takes the object back and leaves the next plot replacing.
cla; histogram(1:3); try, histogram(1:3, 'BinWidth', NaN), catch err, disp(err), end
histogram(1:4); disp(numel(get(gca, 'Children')))
% Refusals: the call leaves the axes as they were.
cla; histogram(1:3); hold on; n = numel(get(gca, 'Children'));
x = 1:10;
try, histogram(x, 0), catch err, disp(err), end
try, histogram(x, 2.5), catch err, disp(err), end
try, histogram(x, [3 1]), catch err, disp(err), end
try, histogram(x, 10, 20), catch err, disp(err), end
try, histogram(x, 'BinWidth'), catch err, disp(err), end
try, histogram(x, 'BinLimits', [2 1]), catch err, disp(err), end
try, histogram(x, 'BinLimits', [0 Inf]), catch err, disp(err), end
try, histogram(x, 'BinLimits', [0 1 2]), catch err, disp(err), end
try, histogram(x, [0 1 2], 'NumBins', 4), catch err, disp(err), end
try, histogram(x, 'BinEdges', [0 1 2], 'BinCounts', [3 4]), catch err, disp(err), end
try, histogram('BinEdges', [0 1 2], 'BinCounts', [3 4 5]), catch err, disp(err), end
try, histogram('BinEdges', [0 1 2], 'BinCounts', [3 -4]), catch err, disp(err), end
try, histogram(true(1, 3)), catch err, disp(err), end
try, histogram([1 2i]), catch err, disp(err), end
try, histogram(x, 'BinWidth', NaN), catch err, disp(err), end
try, histogram(x, [1 2; 3 4]), catch err, disp(err), end
try, histogram(x, 'Normalization', 'foo'), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
h = histogram(x); h = h{1};
try, set(h, 'BinWidth', NaN), catch err, disp(err), end
disp(get(h, 'BinWidth'))
hold off
