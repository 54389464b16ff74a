figure;
pax = polaraxes;
set(pax, 'Color', [1 1 0], 'GridColor', 'none');
%!export 1 disc.png
set(pax, 'ThetaLim', [0 90]);
%!export 1 sector.png
disp(get(pax, 'ThetaTick'))
