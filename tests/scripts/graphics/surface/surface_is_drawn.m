% A 50-by-50 surface of peaks-like heights drawn and exported: its faces take many colours of the
% colormap inside the plot box.
[x, y] = meshgrid(linspace(-3, 3, 50)); z = 3*(1-x).^2.*exp(-x.^2-(y+1).^2) - 10*(x/5-x.^3-y.^5).*exp(-x.^2-y.^2) - 1/3*exp(-(x+1).^2-y.^2);
s = surf(x, y, z, 'EdgeColor', 'none'); disp(size(get(s{1}, 'VertexNormals')))
%!export 1 surf.png
% The contour under surfc labels its levels when ShowText is on: the level 0 label stands alone at
% the bowl's bottom, in the middle of the plot box.
figure;
[x, y] = meshgrid(-2:0.2:2);
h = surfc(x, y, x.^2 + y.^2);
set(h{1}, 'Visible', 'off');
view(2)
%!export 2 unlabelled.png
set(findobj(gca, 'Type', 'Contour'), 'ShowText', 'on');
%!export 2 labelled.png
