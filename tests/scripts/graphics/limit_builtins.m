% No figure yet: xlim makes one and answers the limits of its axes.
v = xlim
ax = gca;
xlim([0 5]);
% Refused limits leave the stored ones as they were.
bad = {[2 2], [3 1], [0 NaN], [], [1 2 3], [1 2; 3 4], [Inf Inf], 1+2i, true, {1, 2}, "Auto", 'tight '};
for k = 1:numel(bad), try, xlim(bad{k}), catch err, disp(err), end, end
disp(xlim)
try, clim("tight"), catch err, disp(err), end
try, clim("method"), catch err, disp(err), end
xlim([1; 2]); disp(xlim)
xlim(int8([1 5])); disp(class(xlim)), disp(xlim)
xlim([0 Inf]); disp(xlim)
xlim([-Inf Inf]); disp(xlim)
try, v = xlim([0 1]), catch err, disp(err), end
try, v = xlim("auto"), catch err, disp(err), end
try, xlim([0 1], ax), catch err, disp(err), end
try, xlim(ax, [0 1], 2), catch err, disp(err), end
% Mode and method: limits make the mode manual, a method makes it automatic.
ylim([0 1]); disp(ylim("mode"))
ylim("tight"); disp(ylim("mode")), disp(ylim("method"))
zlim(ax, "padded"); disp(zlim(ax, "method"))
clim([0 10]); disp(clim), disp(clim("mode"))
clim("auto"); disp(clim("mode"))
% Several targets: every check runs before the first axes changes.
ax2 = axes;
xlim(ax2, [7 8]);
c = xlim({ax, ax2});
disp(size(c)), disp(c{2})
xlim({ax, ax2}, [0 3]);
disp([xlim(ax); xlim(ax2)])
m = xlim({ax, ax2}, "mode"); disp(m)
stale = struct('SelfID', 99999);
try, xlim({ax, stale}, [4 5]), catch err, disp(err), end
try, xlim({ax, 1}, [4 5]), catch err, disp(err), end
try, xlim({}), catch err, disp(err), end
try, clim({ax}), catch err, disp(err), end
disp([xlim(ax); xlim(ax2)])
