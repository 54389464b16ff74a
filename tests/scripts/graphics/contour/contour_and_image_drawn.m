% contourf of a peaks-like surface and imagesc of magic(4), drawn and exported.
[X, Y] = meshgrid(linspace(-3, 3, 49)); Z = 3 * (1 - X).^2 .* exp(-X.^2 - (Y + 1).^2) - 10 * (X / 5 - X.^3 - Y.^5) .* exp(-X.^2 - Y.^2) - exp(-(X + 1).^2 - Y.^2) / 3;
[M, h] = contourf(X, Y, Z, 6); disp(numel(get(h{1}, 'LevelList')))
%!export 1 bands.png
figure; colormap(gray(16)); im = imagesc(magic(4)); disp(get(gca, 'CLim'))
%!export 2 cells.png
% Labels of a contour's lines, large and red, over the plot.
figure; [X, Y] = meshgrid(linspace(-2, 2, 40)); [C, h] = contour(X, Y, X.^2 + Y.^2, [1 3]); t = clabel(C, h, 'Color', 'r', 'FontSize', 30); disp(size(t))
%!export 3 labels.png
