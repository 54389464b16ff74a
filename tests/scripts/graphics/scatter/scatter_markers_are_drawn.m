% scatter(1:10,1:10,100,'filled') drawn and exported: ten filled markers along the diagonal.
h = scatter(1:10, 1:10, 100, 'filled'); disp(round(255 * get(h{1}, 'CData')))
%!export 1 blobs.png
