% heatmap(magic(4)) drawn and exported with a colormap of 16 distinct colours: each colour fills
% its cell of the 4-by-4 grid (1 top left, 16 bottom right) and its strip of the colour bar.
[g, r] = meshgrid(0:3, 0:3); cm = [r(:) g(:) 1.5 * ones(16, 1)] / 3;
h = heatmap(magic(4), 'Colormap', cm);
%!export 1 heatmap.png
