% pcolor: a flat surface at z = 0 coloured from the matrix; ribbon: one two-edged surface per column.
h = pcolor(magic(3)); s = h{1}; disp(get(s, 'Type')), disp(get(s, 'XData')), disp(get(s, 'YData')), disp(get(s, 'ZData'))
disp(isequal(get(s, 'CData'), magic(3))), disp(get(gca, 'View'))
h = pcolor([1 2 3], [1 2], ones(2, 3)); disp(get(h{1}, 'XData')), disp(get(h{1}, 'YData'))
h = pcolor([1 2 3], [1; 2], ones(2, 3)); disp(get(h{1}, 'YData'))
X = [1 2 3; 1 2 3]; Y = [5 5 5; 6 6 6]; h = pcolor(X, Y, ones(2, 3)); disp(isequal(get(h{1}, 'XData'), X) && isequal(get(h{1}, 'YData'), Y))
h = pcolor(zeros(0, 3)); disp(size(get(h{1}, 'XData'))), disp(size(get(h{1}, 'ZData')))
ax = gca; figure; h = pcolor(ax, magic(4)); disp([numel(get(ax, 'Children')) numel(get(gca, 'Children'))])
try, pcolor([1 2 3]), catch err, disp(err), end
try, pcolor(5), catch err, disp(err), end
try, pcolor(ones(2, 2, 2)), catch err, disp(err), end
try, pcolor([1 2 3], [1 2 3], ones(2, 3)), catch err, disp(err), end
try, pcolor(ones(2, 3), [1 2], ones(2, 3)), catch err, disp(err), end
try, pcolor(ones(2), ones(2)), catch err, disp(err), end
try, pcolor(gca), catch err, disp(err), end
try, pcolor(1, 2, 3, 4), catch err, disp(err), end
try, pcolor(true(3)), catch err, disp(err), end
try, pcolor(magic(3) * 1i), catch err, disp(err), end
% Ribbons stand at x = 1..n, 0.75 wide unless a width is given.
figure; h = ribbon([1 2 3; 4 5 6]); disp(size(h)), s = h{2};
disp(get(s, 'XData')), disp(get(s, 'YData')), disp(get(s, 'ZData')), disp(get(s, 'CData')), disp(get(gca, 'View'))
h = ribbon(1:4); disp(size(h)), disp(get(h{1}, 'XData')), disp(get(h{1}, 'ZData')')
h = ribbon([10 20], [1 2; 3 4], 1); disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = ribbon([1 2; 5 6], [1 2; 3 4], 0); disp(get(h{2}, 'XData')), disp(get(h{2}, 'YData'))
h = ribbon(int32([1 2; 3 4])); disp(class(get(h{1}, 'ZData')))
h = ribbon(zeros(0, 3)); disp(size(h))
cla; hold on; view(2); h = ribbon(magic(3)); disp(numel(get(gca, 'Children'))), disp(get(gca, 'View')), hold off
h = ribbon(magic(3)); disp(numel(get(gca, 'Children'))), h = ribbon([1 2; 3 4]); disp(size(h))
try, ribbon(7), catch err, disp(err), end
try, ribbon(gca), catch err, disp(err), end
try, ribbon(1, 2, 3, 4), catch err, disp(err), end
try, ribbon(true(3)), catch err, disp(err), end
try, ribbon('abc'), catch err, disp(err), end
try, ribbon(1i, 5), catch err, disp(err), end
try, ribbon(ones(2, 2, 2)), catch err, disp(err), end
try, ribbon([1 2 3], [4 5]), catch err, disp(err), end
try, ribbon([1 2; 3 4], [1 2 3]), catch err, disp(err), end
try, ribbon([1 2 3], ones(2, 2)), catch err, disp(err), end
try, ribbon(ones(2, 3), ones(2, 2)), catch err, disp(err), end
try, ribbon(1:2, ones(2), [1 2]), catch err, disp(err), end
