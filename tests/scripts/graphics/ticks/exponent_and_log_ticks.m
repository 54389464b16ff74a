% Ticks chosen by the axes: a wide linear range is labelled in units of 10^4 with the exponent
% drawn at the end of the axis; a logarithmic range gets one tick per decade.
ax = axes('XLim', [0 50000]); disp(isequal(get(ax, 'XTick'), 0:5000:50000)), disp(get(ax, 'XTickLabel'))
%!export 1 exponent.png
figure; axes('XLim', [0 5]);
%!export 2 plain.png
figure; lx = axes('XScale', 'log', 'XLim', [1 1000]); disp(get(lx, 'XTick')), disp(get(lx, 'XTickLabel'))
