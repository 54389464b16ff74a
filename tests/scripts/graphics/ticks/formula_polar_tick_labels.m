% Manual radial labels with the latex interpreter are drawn from formula images in RColor, placed
% as text labels of their size are; with the interpreter "none" they are the plain texts.
polarplot([0 1], [0 1]);
pax = gca;
set(pax, 'ThetaColor', 'none', 'RColor', [1 0 0], 'GridColor', [1 1 1], 'RTick', 0.5, 'RTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'latex', 'FontSize', 20);
figure; polarplot([0 1], [0 1]);
set(gca, 'ThetaColor', 'none', 'RColor', [1 0 0], 'GridColor', [1 1 1], 'RTick', 0.5, 'RTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'none', 'FontSize', 20);
disp(get(pax, 'TickLabelInterpreter'))
