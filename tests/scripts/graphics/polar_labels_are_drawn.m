% Theta and r tick labels and the title of a polar axes.
pax = polaraxes;
set(get(pax, 'Title'), 'String', 'Polar title');
%!export 1 polar.png
