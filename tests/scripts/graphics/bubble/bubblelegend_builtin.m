% bubblelegend: one legend per axes, its title, its pairs, its refusals and its automatic labels.
% A refused count of leading arguments makes nothing.
try, bubblelegend(1, 2, 3), catch err, disp(err), end
disp(isempty(findobj('Type', 'figure')))
% Without a figure: figure, axes and legend are made; a second call finds the same legend.
b = bubblelegend; disp(size(b)), disp(get(b{1}, 'Type')), disp(numel(findobj('Type', 'figure'))), disp(numel(findobj('Type', 'axes')))
disp(get(b{1}, 'LimitLabels'))
ax = gca; b2 = bubblelegend(ax, 'Bubble sizes'); disp(isequal(b, b2)), disp(get(b{1}, 'Title'))
disp(numel(findobj(gcf, 'Type', 'bubblelegend')))
bubblelegend("A string title"); disp(get(b{1}, 'Title'))
% Refusals: after the legend exists, or before anything for three leading arguments.
try, bubblelegend(1, 2), catch err, disp(err), end
try, bubblelegend(ax, 1, 2), catch err, disp(err), end
try, bubblelegend({'a'}), catch err, disp(err), end
try, bubblelegend(ax, 5), catch err, disp(err), end
try, bubblelegend('NumBubbles', 4), catch err, disp(err), end
disp(get(b{1}, 'NumBubbles'))
try, bubblelegend('LimitLabels', {'a', 'b', 'c', 'd'}), catch err, disp(err), end
try, bubblelegend('Style', 'round'), catch err, disp(err), end
disp(get(b{1}, 'Style'))
% Pairs in their order; Location "none" alone keeps the legend beside the axes.
bubblelegend('Style', 'horizontal', 'NumBubbles', 2, 'BubbleSizeOrder', 'ascending');
disp(get(b{1}, 'Style')), disp(get(b{1}, 'NumBubbles')), disp(get(b{1}, 'BubbleSizeOrder'))
bubblelegend('Location', 'none'); disp(get(b{1}, 'Location')), disp(get(b{1}, 'Position'))
bubblelegend('Location', 'none', 'Position', [0.1 0.2 0.3 0.4]); disp(get(b{1}, 'Location')), disp(get(b{1}, 'Position'))
bubblelegend('Location', 'southwest'); disp(get(b{1}, 'Location'))
% Labels from the bubble limits of one chart with sizes 1 to 10.
cla; bubblechart(1:10, 1:10, 1:10); b = bubblelegend;
disp(get(b{1}, 'LimitLabels'))
bubblelim([2 5]); b = bubblelegend; disp(get(b{1}, 'LimitLabels'))
bubblelim([0.5 12.25]); b = bubblelegend; disp(get(b{1}, 'LimitLabels'))
% Labels the user gave stay.
bubblelegend('LimitLabels', ["few" "many"]); bubblelim([2 5]); b = bubblelegend; disp(get(b{1}, 'LimitLabels'))
% A legend per axes.
figure; subplot(1, 2, 1); l1 = bubblelegend; subplot(1, 2, 2); l2 = bubblelegend;
disp(isequal(l1, l2)), disp(numel(findobj(gcf, 'Type', 'bubblelegend')))
% Font sizes reach the legend; a size in pixels becomes points.
fontsize(l2{1}, 24, 'pixels'); disp(get(l2{1}, 'FontSize'))
fontsize(gcf, 'scale', 0.5); disp(get(l2{1}, 'FontSize'))
