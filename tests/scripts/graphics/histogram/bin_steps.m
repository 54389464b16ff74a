% morebins and fewerbins: about ten percent more or fewer bins, recomputed by the object's type.
h = histogram(randn(1000, 1), 10); h = h{1};
cases = [10 11 9; 50 56 45; 100 111 90; 3 4 2; 2 3 1; 1 2 1];
for k = 1:size(cases, 1)
  set(h, 'NumBins', cases(k, 1)); up = morebins(h);
  set(h, 'NumBins', cases(k, 1)); down = fewerbins(h);
  disp([up down] == cases(k, 2:3)), disp(numel(get(h, 'BinEdges')) - 1 == down)
end
% The same histogram twice steps twice, from the bins the first step left.
set(h, 'NumBins', 10); disp(morebins({h, h})), disp(get(h, 'NumBins'))
hold on; h2 = histogram2(randn(1000, 1), randn(1000, 1), [10 20]); h2 = h2{1};
disp(morebins(h2, 'X')), disp(get(h2, 'NumBins')), disp(size(get(h2, 'BinCounts')))
set(h2, 'NumBins', [10 20]); disp(fewerbins(h2)), disp(numel(get(h2, 'YBinEdges')))
set(h2, 'NumBins', [10 20]); disp(fewerbins(h2, 'y'))
% Refusals change nothing.
set(h2, 'NumBins', [10 20]);
try, morebins(h, 'x'), catch err, disp(err), end
try, morebins({h, h2}), catch err, disp(err), end
try, morebins(5), catch err, disp(err), end
try, morebins({}), catch err, disp(err), end
try, morebins([]), catch err, disp(err), end
try, morebins({5}), catch err, disp(err), end
try, morebins(h2, 'z'), catch err, disp(err), end
try, morebins(h2, 5), catch err, disp(err), end
try, [a, b] = morebins(h), catch err, disp(err), end
try, morebins(h, 'x', 1), catch err, disp(err), end
try, morebins(), catch err, disp(err), end
disp(get(h, 'NumBins')), disp(get(h2, 'NumBins'))
l = plot(1:3); try, morebins(l), catch err, disp(err), end
hold off
