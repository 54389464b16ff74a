cb = colorbar;
disp(cb{1}.ObjectType), disp(get(cb{1}, 'Location'))
cb2 = colorbar;
disp(cb2{1}.SelfID == cb{1}.SelfID)
disp(numel(get(cb{1}, 'Children')))
fig = gcf;
bars = findall(fig, 'Type', 'colorbar');
disp(numel(bars))
c = colorbar('southoutside', 'Location', 'west');
disp(get(c{1}, 'Location'))
c = colorbar('north');
disp(get(c{1}, 'Location'))
c = colorbar('Limits', [0 1]);
disp(get(c{1}, 'LimitsMode')), disp(get(c{1}, 'Limits'))
try, colorbar('Limits', [3 3]), catch err, disp(err), end
disp(get(c{1}, 'Limits'))
try, colorbar('OFF'), catch err, disp(err), end
try, colorbar('bogus'), catch err, disp(err), end
try, colorbar(c), catch err, disp(err), end
try, colorbar(c, 'north'), catch err, disp(err), end
try, colorbar(fig), catch err, disp(err), end
try, [a, b] = colorbar; catch err, disp(err), end
set(c{1}, 'Position', [0.1 0.1 0.05 0.5]);
disp(get(c{1}, 'Location'))
label = get(c{1}, 'Label');
colorbar(c, 'off');
disp(isgraphics(c{1})), disp(isgraphics(label))
r = colorbar('off');
disp(class(r)), disp(size(r))
c = colorbar;
set(gca, 'CLim', [2 6]);
disp(get(c{1}, 'Limits'))
set(c{1}, 'Limits', [3 4]);
set(gca, 'CLim', [0 10]);
disp(get(c{1}, 'Limits')), disp(get(c{1}, 'LimitsMode'))
set(c{1}, 'TicksMode', 'manual', 'Ticks', [0 0.5 1]);
disp(get(c{1}, 'TickLabels'))
disp(get(c{1}, 'TickLabelsMode'))
