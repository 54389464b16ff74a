% listfonts: a column of names in byte order, the default font among them.
d = listfonts; disp(class(d)), disp(size(d, 2)), disp(isequal(d, sort(d))), disp(any(strcmp(d, 'JetBrains Mono')))
try, listfonts(1), catch err, disp(err), end
try, [a, b] = listfonts, catch err, disp(err), end
% fontname sets the figure's axes, their labels and the legend attached to them.
plot(1:3); title('T'); xlabel('X'); lg = legend('a'); ax = gca;
fontname("default"); disp(get(ax, 'FontName')), disp(get(get(ax, 'Title'), 'FontName')), disp(get(lg{1}, 'FontName'))
fontname("NoSuchFont"); disp(get(ax, 'FontName'))
fontname(gcf, "jetbrains MONO"); disp(get(ax, 'FontName')), disp(get(get(ax, 'XLabel'), 'FontName'))
try, fontname(12), catch err, disp(err), end
try, fontname(gcf, 12), catch err, disp(err), end
try, fontname("Arial", "x"), catch err, disp(err), end
try, f = fontname("default"), catch err, disp(err), end
% The root refuses fonts; listed with the axes, it leaves the axes as they were.
try, fontname(0, "JetBrains Mono"), catch err, disp(err), end
try, fontname({ax, 0}, "default"), catch err, disp(err), end
disp(get(ax, 'FontName'))
% fontsize: sizes with units (a legend keeps points), steps and scales.
fontsize(14, "pixels"); disp([get(ax, 'FontSize'), get(get(ax, 'Title'), 'FontSize'), get(lg{1}, 'FontSize')]), disp(get(ax, 'FontUnits'))
fontsize("increase"); disp(get(ax, 'FontSize')), disp(get(get(ax, 'Title'), 'FontSize'))
fontsize("scale", 0.5); disp(get(ax, 'FontSize'))
fontsize(ax, "default"); disp(get(ax, 'FontSize')), disp(get(ax, 'FontUnits'))
calls = {{"scale", 0}, {"scale", Inf}, {"scale", [1 2]}, {"scale", "2"}, {12}, {12, "pt"}, {"bigger"}, {gcf}, {-3, "points"}, {[1 2], "points"}};
for k = 1:numel(calls), try, fontsize(calls{k}{:}), catch err, disp(err), end, end
fontsize(gcf, 600000, "points"); disp(get(ax, 'FontSize'))
try, s = fontsize(12, "points"), catch err, disp(err), end
try, fontsize(0, 12, "points"), catch err, disp(err), end
% bubblelim and bubblesize keep their values on the axes.
figure; bubblelim([10 50]); disp(bubblelim), disp(bubblelim('MODE'))
bubblelim('auto'); disp(bubblelim('mode'))
bad = {[50 10], [10 10], [NaN 1]};
for k = 1:numel(bad), try, bubblelim(bad{k}), catch err, disp(err), end, end
bubblelim([-Inf 5]); disp(bubblelim)
try, bubblelim([1 2 3]), catch err, disp(err), end
try, bubblelim('on'), catch err, disp(err), end
try, bubblelim(gca, [1 2], 3), catch err, disp(err), end
bubblesize([5 20]); disp(bubblesize)
bad = {[0 20], [5 5], [5 Inf], [20 5], true};
for k = 1:numel(bad), try, bubblesize(bad{k}), catch err, disp(err), end, end
try, bubblesize([1+2i 3]), catch err, disp(err), end
disp(bubblesize(gca)), bubblesize(gca, [2 4], 'ignored'); disp(bubblesize)
pax = polaraxes; bubblesize(pax, [1 9]); disp(bubblesize(pax))
figure; hm = heatmap(magic(3));
try, bubblelim(hm, [0 1]), catch err, disp(err), end
try, bubblesize(hm, [1 2]), catch err, disp(err), end
figure; pc = piechart([1 2]);
try, bubblesize(pc), catch err, disp(err), end
