% A bubble legend beside three bubbles: its box at the top right of the axes and three bubbles in
% the chart's colour growing upwards; a larger font then grows the box in place.
h = bubblechart(1:3, [3 2 1], [1 5 10]); b = bubblelegend('Sizes');
disp(get(b{1}, 'LimitLabels'))
%!export 1 bubblelegend.png
% Beside the axes, the box stays centred on them when fontsize grows it.
set(b{1}, 'Units', 'pixels', 'Location', 'eastoutside'); pause(0.3); p = get(b{1}, 'Position');
fontsize(gcf, 24, 'points'); pause(0.3); q = get(b{1}, 'Position');
disp(q(3) > p(3) + 10), disp(q(4) > p(4) + 10), disp(abs((q(2) + q(4) / 2) - (p(2) + p(4) / 2)) < 1)
