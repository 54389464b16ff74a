% The wheel zooms whatever tool is active, and only over the plot box.
figure;
plot(1:10);
ax = gca;
set(ax, 'XLim', [0 10], 'YLim', [0 10]);
%!input 1 tool glTranslation
%!input 1 wheel 5 5 2
disp(round(get(ax, 'XLim') * 1e4) / 1e4)
%!input 1 wheel -30 5 1
disp(round(get(ax, 'XLim') * 1e4) / 1e4)
