% boxchart of three columns and binscatter of 1e4 points, exported: three boxes, then a coloured
% grid beside its colour bar.
t = (1:100)'; y = [sin(t), 2 + cos(3 * t), 4 + sin(7 * t) .* 0.5];
figure; boxchart(y);
%!export 1 boxes.png
k = (1:10000)'; x = sin(k * 0.7) + cos(k * 1.3); z = cos(k * 0.37) + sin(k * 2.1) .* x;
figure; h = binscatter(x, z, [20 20]); disp(get(h{1}, 'NumBins')), disp(sum(get(h{1}, 'Values'), 'all'))
%!export 2 bins.png
