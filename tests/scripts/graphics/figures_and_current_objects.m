% figure by number selects before it creates; refused arguments create nothing.
figure(3)
f = gcf;
disp(f.SelfID)
disp(get(f, 'Number'))
figure(3)
g = gcf;
disp(g.SelfID)
h = figure;
disp(h.GraphicsType)
figure
try, figure(0), catch err, disp(err), end
try, figure('Color'), catch err, disp(err), end
try, figure(1, 2), catch err, disp(err), end
try, figure('Bogus', 1), catch err, disp(err), end
try, figure('WindowStyle', 'docked', 'DockControls', 'off'), catch err, disp(err), end
k = figure;
disp(k.SelfID)
c = figure('Color', 'r', 'Color', 'b');
disp(get(c, 'Color'))
% gca makes the axes; gco of axes without children is a struct without fields.
figure;
ax = gca;
disp(ax.ObjectType)
fig = gcf;
disp(numel(fig.ChildID))
o = gco;
disp(size(o))
disp(numel(fieldnames(o)))
% groot without a GUI: no screens to report.
try, r = groot, catch err, disp(err), end
