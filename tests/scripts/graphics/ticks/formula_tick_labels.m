% Manual tick labels with an interpreter are drawn from formula images in the axis colour: a
% fraction stands taller than its plain text and the layout keeps room for it; a TeX label is typeset;
% a turned label turns its image.
axis([0 1 0 1]);
set(gca, 'XColor', [1 0 0], 'XTick', 0.5, 'XTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'latex', 'FontSize', 20);
figure; axis([0 1 0 1]);
set(gca, 'XColor', [1 0 0], 'XTick', 0.5, 'XTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'none', 'FontSize', 20);
figure; axis([0 1 0 1]);
set(gca, 'XColor', [1 0 0], 'XTick', 0.5, 'XTickLabel', {'\alpha^2'}, 'FontSize', 20);
figure; axis([0 1 0 1]);
set(gca, 'XColor', [1 0 0], 'XTick', 0.5, 'XTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'latex', 'FontSize', 20, 'XTickLabelRotation', 90);
disp(get(gca, 'TickLabelInterpreter'))
% Read right after the set, the position already keeps room for the image (taller than the
% bottom margin at this size), whether or not the window has been drawn yet.
figure; axis([0 1 0 1]);
set(gca, 'XTick', 0.5, 'XTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'latex', 'FontSize', 30);
p1 = get(gca, 'Position');
figure; axis([0 1 0 1]);
set(gca, 'XTick', 0.5, 'XTickLabel', {'$\frac{a}{b}$'}, 'TickLabelInterpreter', 'none', 'FontSize', 30);
p2 = get(gca, 'Position');
fprintf("%d\n", double(p1(2) > p2(2) + 0.02));
