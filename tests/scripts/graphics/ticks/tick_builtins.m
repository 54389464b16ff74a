% Tick values, labels, angles and scales of cartesian axes.
% Without a figure, thetalim makes cartesian axes and refuses them.
try, thetalim, catch err, disp(err), end
disp(numel(findobj('Type', 'figure'))), disp(get(gca, 'Type'))
xticks([]); disp(get(gca, 'XTickMode')), disp(size(get(gca, 'XTick')))
xticks([0; 1; 2]); disp(get(gca, 'XTick'))
xticks(int8([1 2 3])); disp(class(get(gca, 'XTick'))), disp(get(gca, 'XTick'))
xticks([-Inf 0 Inf]); disp(xticks)
xticks(zeros(0, 3)); disp(size(xticks))
try, xticks([1 1 2]), catch err, disp(err), end
try, xticks([3 2 1]), catch err, disp(err), end
try, xticks([1 NaN 2]), catch err, disp(err), end
try, xticks(ones(2)), catch err, disp(err), end
try, xticks(complex(1, 0)), catch err, disp(err), end
try, xticks('Auto'), catch err, disp(err), end
try, xticks(true), catch err, disp(err), end
try, xticks({'auto'}), catch err, disp(err), end
try, t = xticks([1 2 3]), catch err, disp(err), end
try, xticks(gcf, [1 2]), catch err, disp(err), end
try, xticks(1, 2, 3), catch err, disp(err), end
xticks('auto'); m = xticks('mode'); disp(class(m)), disp(m)
yticks(gca, [1 2]); disp(yticks(gca))
% Labels follow the ticks.
cla; xticks([1 2 3]);
xticklabels({'a'}); disp(xticklabels)
xticklabels([0.5 2 -1]); disp(xticklabels)
xticklabels([NaN Inf -Inf]); disp(xticklabels)
xticklabels(["a" "b"; "c" "d"]); disp(xticklabels)
xticklabels(['ab'; 'cd']); disp(xticklabels)
xticklabels({}); disp(xticklabels)
disp(get(gca, 'XTickLabelMode'))
xticklabels('AUTO'); disp(xticklabels('mode'))
try, xticklabels(true), catch err, disp(err), end
ax1 = gca; ax2 = axes; xticks(ax2, [5 6]); c = xticklabels({ax1, ax2}); disp(size(c)), disp(class(c{1}))
xticklabels({ax1, ax2}, {'p'}); disp(xticklabels(ax2))
try, xticklabels({ax1, gcf}, {'a'}), catch err, disp(err), end
% Angles.
figure; xtickangle(45); ang = xtickangle; disp(ang)
xtickangle(int8(30)); disp(class(xtickangle))
try, xtickangle(NaN), catch err, disp(err), end
try, xtickangle(Inf), catch err, disp(err), end
try, xtickangle([10 20]), catch err, disp(err), end
try, xtickangle(complex(1, 0)), catch err, disp(err), end
try, xtickangle('45'), catch err, disp(err), end
try, t = xtickangle(gca, 30), catch err, disp(err), end
try, rtickangle(30), catch err, disp(err), end
ax1 = gca; ax2 = axes; xtickangle({ax1, ax2}, 30); c = xtickangle({ax1, ax2}); disp([c{:}])
% Scales.
figure; xscale('LOG'); xs = xscale; disp(class(xs)), disp(xs)
set(gca, 'XGrid', 'on'); xscale('log'); disp(get(gca, 'XMinorTick')), disp(get(gca, 'XMinorGrid'))
xscale('linear'); disp(get(gca, 'XMinorTick')), disp(get(gca, 'XMinorGrid'))
set(gca, 'XMinorGrid', 'off'); xscale('log'); disp(get(gca, 'XMinorTick')), disp(get(gca, 'XMinorGrid'))
try, xscale('logarithmic'), catch err, disp(err), end
try, xscale(1), catch err, disp(err), end
try, s = xscale('log'), catch err, disp(err), end
c = yscale({gca}); disp(c)
pax = polaraxes; try, xscale(pax, 'log'), catch err, disp(err), end
try, yticks([1 2]), catch err, disp(err), end
try, xticklabels({'a'}), catch err, disp(err), end
try, xtickangle(pax, 30), catch err, disp(err), end
