% The same cell gives the same axes; 'replace' gives a new one in its place.
a = subplot(2, 2, 1);
b = subplot(2, 2, 1);
disp(a.SelfID == b.SelfID)
c = subplot(2, 2, 1, 'replace');
disp(c.SelfID == a.SelfID), disp(numel(get(gcf, 'Children')))
% Cells are sorted: [2 1] names the block [1 2]; the cell of another grid is another axes.
d = subplot(2, 2, [1 2]);
e = subplot(2, 2, [2 1]);
disp(d.SelfID == e.SelfID)
p = get(d, 'Position'); disp(p(3) > 0.7)
s = subplot(2, 3, [1 2]);
disp(s.SelfID == d.SelfID), disp(numel(get(gcf, 'Children')))
% A grid of other rows and columns replaces the axes of the old grid.
figure;
one = subplot(1, 1, 1);
top = subplot(2, 1, 1);
bottom = subplot(2, 1, 2);
disp(numel(get(gcf, 'Children')))
g = gca; disp(g.SelfID == bottom.SelfID)
subplot(top); g = gca; disp(g.SelfID == top.SelfID)
q = get(top, 'Position'); r = get(bottom, 'Position'); disp(q(2) > r(2) + r(4))
disp(get(gcf, 'NextPlot'))
bad = {{221}, {2, 2}, {2, 2, 0}, {2, 2, [5 0]}, {2, 2, []}, {2.5, 2, 1}, {2, -1, 1}, {2, 2, 'a'}, ...
       {1, 2, 1, 'Position', [0 0 1 1]}, {2, 2, 1, 'foo'}, {2, 2, 1, 'foo', 1}, {2, 2, 1, 2, 3}};
for k = 1:numel(bad), try, subplot(bad{k}{:}), catch err, disp(err), end, end
try, subplot(), catch err, disp(err), end
disp(numel(get(gcf, 'Children')))
% Moving an axes into a cell deletes the axes that held exactly that cell.
figure;
m1 = subplot(2, 2, 1); m4 = subplot(2, 2, 4);
moved = subplot(2, 2, 1, m4);
disp(moved.SelfID == m4.SelfID), disp(numel(get(gcf, 'Children')))
g = gca; disp(g.SelfID == m4.SelfID)
% Normalized rectangles: the same rectangle gives the same axes, a touching one replaces it.
figure;
u = subplot('position', [0.25 0.25 0.25 0.25]);
v = subplot('Position', [0.25 0.25 0.25 0.25]);
disp(u.SelfID == v.SelfID), disp(get(u, 'Position'))
w = subplot('Position', [0.5 0.25 0.25 0.25]);
disp(numel(get(gcf, 'Children'))), disp(get(w, 'Position'))
x = subplot(2, 2, 1);
disp(numel(get(gcf, 'Children')))
try, subplot('Position', [0.5 0.25 1.5 0.25]), catch err, disp(err), end
gone = struct('SelfID', 99999);
try, subplot(gone), catch err, disp(err), end
try, subplot(2, 2, 1, gone), catch err, disp(err), end
