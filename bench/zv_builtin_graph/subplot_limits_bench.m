% Run line by line by the test front-end: a 10x10 subplot grid with xlim on each axes, then 100
% linked axes and one xlim. Prints milliseconds.
t = tic; for k = 1:100, ax = subplot(10, 10, k); xlim(ax, [0 k]); end, fprintf('Subplot10x10Xlim %.3f ms\n', toc(t) * 1000);
g = get(gcf, 'Children');
t = tic; linkaxes(g, 'x'); fprintf('Linkaxes100 %.3f ms\n', toc(t) * 1000);
t = tic; xlim(g{1}, [2 3]); fprintf('LinkedXlim100 %.3f ms\n', toc(t) * 1000);
t = tic; for r = 1:50, xlim(g{1}, [2 3 + r]); end, fprintf('LinkedXlim100Mean %.3f ms\n', toc(t) * 1000 / 50);
xlim(g{1}, [2 3]);
last = xlim(g{end}); fprintf('LastPartner %g %g\n', last(1), last(2));
