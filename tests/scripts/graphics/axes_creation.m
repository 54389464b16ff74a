% No figure yet: axes makes one; each call adds axes and makes them current.
a1 = axes;
disp(numel(get(gcf, 'Children')))
a2 = axes('XLim', [0 4], 'Color', 'r');
disp(get(a2, 'XLim')), disp(get(a2, 'Color'))
g = gca; disp(g.SelfID == a2.SelfID)
% An existing axes becomes current; nothing is made.
axes(a1);
g = gca; disp(g.SelfID == a1.SelfID), disp(numel(get(gcf, 'Children')))
axes(a2, 'YLim', [1 2]);
g = gca; disp(g.SelfID == a2.SelfID), disp(get(a2, 'YLim'))
% A figure given as parent.
f = figure; figure;
a3 = axes(f);
disp(a3.ParentID == f.SelfID)
bad = {{'foo'}, {1, 2}, {'Color', 'nonsense'}};
for k = 1:numel(bad), try, axes(bad{k}{:}), catch err, disp(err), end, end
try, polaraxes(a1), catch err, disp(err), end
try, [p, q] = axes, catch err, disp(err), end
disp(numel(get(f, 'Children')))
