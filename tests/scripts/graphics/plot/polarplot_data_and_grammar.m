% polarplot: angles and radii from every call form, refusals, settable polar data.
h = polarplot([1 2 3]); disp(class(h)), disp(size(h)), disp(get(h{1}, 'ThetaData') / pi), disp(get(h{1}, 'RData'))
disp(get(gca, 'Type')), disp(get(h{1}, 'MarkerIndices'))
h = polarplot([1 2 3 4 5]); disp(get(h{1}, 'ThetaData') / pi)
h = polarplot([1i -1 -1i 1]); disp(get(h{1}, 'ThetaData') / pi), disp(get(h{1}, 'RData'))
h = polarplot([0 1i]); disp(get(h{1}, 'ThetaData') / pi)
h = polarplot([1+1i, -1-1i, 1-1i]); disp(get(h{1}, 'ThetaData') / pi)
h = polarplot(5); disp(get(h{1}, 'ThetaData')), disp(get(h{1}, 'RData'))
h = polarplot([4; 5; 6]); disp(get(h{1}, 'ThetaData')), disp(get(h{1}, 'RData'))
h = polarplot([1+1i; 2+2i]); disp(get(h{1}, 'ThetaData')), disp(get(h{1}, 'RData'))
h = polarplot([0 pi], [1 2; 3 4]); disp(size(h)), disp(get(h{2}, 'RData'))
h = polarplot([0 1], [2 3], 'r--', [1 2], [3 4]); disp(size(h)), disp(get(h{1}, 'LineStyle')), disp(get(h{2}, 'ThetaData'))
h = polarplot([0 1], [2 3], 'o', 'LineWidth', 2); disp(get(h{1}, 'LineStyle')), disp(get(h{1}, 'LineWidth'))
h = builtin::polarplot([7 8]); disp(get(h{1}, 'RData'))
pax = gca; h = polarplot(pax); disp(class(h)), disp(size(h))
% Refusals change nothing.
polarplot([1 2 3]);
try, polarplot(1, ones(2,2)), catch err, disp(err), end
try, polarplot([1 2], [1 2 3]), catch err, disp(err), end
try, polarplot(true(1,3)), catch err, disp(err), end
try, polarplot([1 2], [1 2], 'LineWidth'), catch err, disp(err), end
try, polarplot(ones(2,2,2)), catch err, disp(err), end
try, line([1 2], [1 2], [1 2]), catch err, disp(err), end
disp(numel(get(gca, 'Children')))
figure; ax = axes; plot(ax, 1:3);
try, polarplot(ax, 1:3), catch err, disp(err), end
disp(get(ax, 'Type')), disp(numel(get(ax, 'Children')))
% ThetaData and RData are set like other data and move the radial limits.
figure; h = polarplot([0 0 0], [1 1 1], [0 0 0], [1 1 1]);
set(h, 'RData', [2 2 2]); disp(get(h{1}, 'RData')), disp(get(h{2}, 'RData'))
disp(get(gca, 'RLim'))
set(h{1}, 'ThetaData', [0 1 2]); disp(get(h{1}, 'ThetaData'))
try, set(h{1}, 'RData', 'abc'), catch err, disp(err), end
disp(get(h{1}, 'RData'))
% line on polar axes takes angles and radii; three coordinates are refused.
h = line([0 1], [2 3]); disp(get(h{1}, 'ThetaData')), disp(get(h{1}, 'RData'))
