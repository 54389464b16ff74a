% A 50-by-50 surface of peaks-like heights drawn and exported: its faces take many colours of the
% colormap inside the plot box.
[x, y] = meshgrid(linspace(-3, 3, 50)); z = 3*(1-x).^2.*exp(-x.^2-(y+1).^2) - 10*(x/5-x.^3-y.^5).*exp(-x.^2-y.^2) - 1/3*exp(-(x+1).^2-y.^2);
s = surf(x, y, z, 'EdgeColor', 'none'); disp(size(get(s{1}, 'VertexNormals')))
%!export 1 surf.png
