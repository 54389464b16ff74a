% Run line by line by the test front-end: a 10x10 subplot grid, each axes with a line, a title,
% axis labels and a legend; then fontsize("scale", 1.1) and fontname over the whole figure.
% Prints milliseconds.
for k = 1:100, ax = subplot(10, 10, k); plot(ax, 1:3); title(ax, 'T'); xlabel(ax, 'x'); ylabel(ax, 'y'); legend(ax, 'a'); end
t = tic; fontsize("scale", 1.1); fprintf('FontsizeScale100 %.3f ms\n', toc(t) * 1000);
t = tic; fontname("JetBrains Mono"); fprintf('Fontname100 %.3f ms\n', toc(t) * 1000);
fprintf('AxesFontSize %g\n', get(gca, 'FontSize'));
