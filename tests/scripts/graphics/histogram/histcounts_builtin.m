% histcounts: counts, edges and bin indices; the edge rules; the options and their refusals.
[N, E, bin] = histcounts([1 2 2 3 5], 2); disp(N), disp(E), disp(bin)
% An inner edge goes up, the last edge into the last bin; NaN and outside values get bin 0.
[N, E, bin] = histcounts([0 1 1.5 2 3 NaN -1 Inf], [0 1 2 3]); disp(N), disp(bin)
[N, E] = histcounts([0 1 1 2], [0 1 1 2]); disp(N)
[N, E] = histcounts([0.5 2.5], [0 1], 'BinEdges', [2 3]); disp(N), disp(E)
[N, E] = histcounts(1:10, 'binwidth', 2); disp(N), disp(E)
[N, E] = histcounts(1:10, 'NumBins', 5, 'BinLimits', [0 10]); disp(N), disp(E)
[N, E] = histcounts([-5 20 3], 'NumBins', 5, 'BinLimits', [0 10]); disp(N)
[N, E] = histcounts([-5 20], 'NumBins', 5, 'BinLimits', [0 10]); disp(N), disp(E)
[N, E] = histcounts(1:100, 'NumBins', 5, 'BinMethod', 'sqrt'); disp(numel(N))
[N, E] = histcounts(1:100, 'BinMethod', 'sqrt', 'NumBins', 5); disp(numel(N))
[N, E] = histcounts(randn(1, 1000), 'BinWidth', 1e-9); disp(numel(N))
N = histcounts([1 2 2 3 NaN], [0.5 1.5 2.5 3.5], 'Normalization', "PDF"); disp(N)
N = histcounts([1 2 2 3], [0.5 1.5 2.5 3.5], 'Normalization', 'probability'); disp(N)
N = histcounts([1 2 2 3], [0.5 1.5 2.5 3.5], 'Normalization', 'cdf'); disp(N)
N = histcounts([1 2 2 3], [0.5 1.5 2.5 3.5], 'Normalization', 'cumcount'); disp(N)
N = histcounts([1 2 2 3], [0 1 1 4], 'Normalization', 'countdensity'); disp(N)
% Empty data and data without a finite value bin over [0, 1]; one value throughout is counted.
[N, E] = histcounts([]); disp(N), disp(E)
[N, E] = histcounts([NaN Inf]); disp(N), disp(E)
[N, E] = histcounts([5 5 5], 2); disp(N), disp(E)
[N, E] = histcounts(int8([1 2 3])); disp(N), disp(E)
[N, E, bin] = histcounts(magic(3), [0 5 10]); disp(N), disp(bin)
% Refusals.
x = [1 2 3];
try, histcounts(x, [2 1]), catch err, disp(err), end
try, histcounts(x, 0), catch err, disp(err), end
try, histcounts(x, 2.5), catch err, disp(err), end
try, histcounts(x, [1 2; 3 4]), catch err, disp(err), end
try, histcounts(x, 'BinW', 2), catch err, disp(err), end
try, histcounts(x, [0 1 2], 'NumBins', 3), catch err, disp(err), end
try, histcounts(x, 'BinEdges', [0 1], 'BinWidth', 1), catch err, disp(err), end
try, histcounts(x, 'BinLimits', [2 1]), catch err, disp(err), end
try, histcounts(x, 'BinLimits', [0 1 2]), catch err, disp(err), end
try, histcounts(x, 'BinWidth', -1), catch err, disp(err), end
try, histcounts(x, 'NumBins', [1 2]), catch err, disp(err), end
try, histcounts(x, 'Normalization', 'foo'), catch err, disp(err), end
try, histcounts(x, 'BinMethod', 3), catch err, disp(err), end
try, histcounts(x, 'NumBins', 'a'), catch err, disp(err), end
try, histcounts(x, 'NumBins'), catch err, disp(err), end
try, histcounts(x, 2, 3), catch err, disp(err), end
try, histcounts({1}), catch err, disp(err), end
try, histcounts([1 2i]), catch err, disp(err), end
try, histcounts(x, {1}), catch err, disp(err), end
try, [a, b, c, d] = histcounts(x), catch err, disp(err), end
[N, E] = histcounts(x, [0 1 2], 'Normalization', 'pdf'); disp(N)
