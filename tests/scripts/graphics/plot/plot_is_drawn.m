% plot(1:10) drawn and exported: the line crosses the plot box corner to corner.
h = plot(1:10);
disp(round(255 * get(h{1}, 'Color')))
%!export 1 line.png
