% hist: counts and centres with outputs, patches without; the bin count and centre rules.
c = hist(1:10); disp(c)
[c, x] = hist(1:10); disp(x)
[c, x] = hist(5 * ones(1, 4)); disp(c), disp(x)
[c, x] = hist(zeros(0, 0)); disp(c), disp(x)
[c, x] = hist([NaN Inf]); disp(c), disp(x)
% Values on an inner edge fall in the lower bin; the outer bins take everything past the edges.
c = hist([-Inf 1 2 3 NaN Inf], [1 2 3]); disp(c)
c = hist([1 1.5 2 5], [1 2 3]); disp(c)
[c, x] = hist([1 2 3; 4 5 6; 1 1 1]); disp(c), disp(x)
disp(isequal(hist((1:6)'), hist(1:6)))
c = hist(1:10, 2.7); disp(c)
c = hist(ones(2, 2, 2), 3); disp(size(c))
c = hist(ones(2, 1, 3), 3); disp(size(c))
c = hist(reshape(1:16, 2, 2, 2, 2)); disp(size(c)), disp(sum(c(:)))
[c, x] = hist([1+1i 2+2i 3+3i], 2); disp(c), disp(x)
c = hist(1:10, 10, 5); disp(c)
% Without an output: one patch per column, markers for uneven centres, nothing returned.
cla; hist(1:10); k = get(gca, 'Children'); disp(numel(k)), disp(get(k{1}, 'Type')), disp(size(get(k{1}, 'Faces')))
cla; hist(magic(3)); disp(numel(get(gca, 'Children')))
cla; hist(1:10, [1 2 4]); k = get(gca, 'Children'); disp(numel(k))
cla; hist(1:10, [1 2 3]); disp(numel(get(gca, 'Children')))
% The next plot replaces the bars.
cla; hist(1:10); hist(1:5); disp(numel(get(gca, 'Children')))
% Refusals.
x = 1:10;
try, hist(x, 0), catch err, disp(err), end
try, hist(x, Inf), catch err, disp(err), end
try, hist(x, 0.5), catch err, disp(err), end
try, hist(x, -1), catch err, disp(err), end
try, hist(x, [3 2 1]), catch err, disp(err), end
try, hist(x, [1 Inf]), catch err, disp(err), end
try, hist(x, [NaN 1]), catch err, disp(err), end
try, hist({1}), catch err, disp(err), end
try, hist(x, 'a'), catch err, disp(err), end
try, hist(x, ones(2)), catch err, disp(err), end
try, hist([1+1i 2]), catch err, disp(err), end
try, hist(gca), catch err, disp(err), end
try, [a, b, c] = hist(x), catch err, disp(err), end
