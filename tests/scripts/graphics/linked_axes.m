figure;
ax1 = axes; xlim(ax1, [0 1]); ylim(ax1, [0 2]);
ax2 = axes; xlim(ax2, [5 10]); ylim(ax2, [3 4]);
% Linking gives both the range that covers them; the other dimensions stay apart.
linkaxes({ax1, ax2}, 'x');
disp([xlim(ax1); xlim(ax2)]), disp([ylim(ax1); ylim(ax2)])
xlim(ax1, [2 3]); disp(xlim(ax2))
set(ax2, 'XLim', [4 6]); xlim(ax1, 'manual'); disp(xlim(ax1))
ylim(ax1, [0 9]); disp(ylim(ax2))
linkaxes({ax1, ax2}, 'OFF');
xlim(ax1, [0 1]); disp(xlim(ax2))
% Negative ranges; every dimension when none is named.
xlim(ax1, [-10 -5]); xlim(ax2, [-8 -6]);
linkaxes({ax1, {ax2}});
disp([xlim(ax1); xlim(ax2)])
ylim(ax2, [0 4]); disp(ylim(ax1))
% One axes alone links nothing.
ax3 = axes; xlim(ax3, [20 30]);
linkaxes(ax3); linkaxes({ax3});
xlim(ax3, [21 22]); disp(xlim(ax1))
g = {ax1, ax2};
dims = {'xx', "xx", 'xw', {'xw'}, {'off'}, {1}, 1, ['x'; 'y']};
for k = 1:numel(dims), try, linkaxes(g, dims{k}); disp('linked'), catch err, disp(err), end, end
try, linkaxes({}), catch err, disp(err), end
try, linkaxes([]), catch err, disp(err), end
try, linkaxes(g, 'x', 1), catch err, disp(err), end
% Relinking with a new group dissolves the old one, for the axes left out too.
linkaxes({ax1, ax2, ax3}, 'x');
linkaxes({ax1, ax3}, 'x');
xlim(ax2, [100 200]); disp([xlim(ax1); xlim(ax3)])
xlim(ax1, [1 2]); disp([xlim(ax2); xlim(ax3)])
% A deleted axes leaves its partners: the axes that takes its handle later is no partner.
fa = figure; p1 = subplot(1, 1, 1);
figure; q1 = axes;
linkaxes({p1, q1}, 'x');
figure(fa);
p2 = subplot(2, 1, 1);
p3 = subplot(2, 1, 2);
disp(p3.SelfID == p1.SelfID)
xlim(q1, [3 4]);
disp(xlim(p3))
