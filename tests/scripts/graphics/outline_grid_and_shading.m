% box toggles, sets, and refuses other words.
box; disp(get(gca, 'Box')); box; disp(get(gca, 'Box'))
set(gca, 'Box', 'On'); box; disp(get(gca, 'Box'))
box on; disp(get(gca, 'Box')); box('off'); disp(get(gca, 'Box'))
ax = gca; box(ax); disp(get(ax, 'Box')); box(ax, 'off'); disp(get(ax, 'Box'))
bad = {'ON', 'yes', ''};
for k = 1:numel(bad), try, box(bad{k}), catch err, disp(err), end, end
try, box(5), catch err, disp(err), end
try, box(gcf, 'on'), catch err, disp(err), end
try, b = box, catch err, disp(err), end
try, box(ax, 'on', 1), catch err, disp(err), end
% grid: each major grid toggles on its own; minor grids follow a logarithmic scale.
grid; disp({get(ax, 'XGrid'), get(ax, 'YGrid'), get(ax, 'ZGrid'), get(ax, 'XMinorGrid')})
grid; disp({get(ax, 'XGrid'), get(ax, 'YGrid'), get(ax, 'ZGrid')})
set(ax, 'XGrid', 'ON'); grid; disp({get(ax, 'XGrid'), get(ax, 'YGrid')})
grid off; set(ax, 'XScale', 'log'); grid
disp({get(ax, 'XGrid'), get(ax, 'XMinorGrid'), get(ax, 'YMinorGrid')})
grid off; grid on; disp({get(ax, 'XGrid'), get(ax, 'XMinorGrid'), get(ax, 'YMinorGrid')})
grid off; disp({get(ax, 'XGrid'), get(ax, 'XMinorGrid')})
grid minor; disp({get(ax, 'XMinorGrid'), get(ax, 'YMinorGrid'), get(ax, 'ZMinorGrid'), get(ax, 'XGrid')})
words = {'ON', 'major', 5, ''};
for k = 1:numel(words), try, grid(words{k}), catch err, disp(err), end, end
try, grid(gcf, 'on'), catch err, disp(err), end
try, g = grid, catch err, disp(err), end
pax = polaraxes;
grid(pax, 'minor'); disp({get(pax, 'ThetaMinorGrid'), get(pax, 'RMinorGrid'), get(pax, 'ThetaGrid'), get(pax, 'RGrid')})
grid(pax, 'off'); disp({get(pax, 'ThetaMinorGrid'), get(pax, 'RMinorGrid'), get(pax, 'ThetaGrid'), get(pax, 'RGrid')})
figure; pc = piechart([1 2]);
try, grid(pc, 'on'), catch err, disp(err), end
try, box(pc, 'on'), catch err, disp(err), end
figure; hm = heatmap(magic(3));
try, box on, catch err, disp(err), end
grid(hm, 'off'); disp(get(hm, 'GridVisible')); grid(hm); disp(get(hm, 'GridVisible'))
try, grid(hm, 'minor'), catch err, disp(err), end
% hidden: faces in the background colour become see-through and back.
figure; p = patch([0 1 1], [0 0 1], [1 1 1]); ax = gca;
s = hidden('off'); disp(s), disp(get(p{1}, 'FaceColor'))
s = hidden; disp(s), disp(get(p{1}, 'FaceColor'))
% Axes without a colour of their own: the figure's.
hidden off; set(ax, 'Color', 'none'); set(gcf, 'Color', [0.2 0.4 0.6])
s = hidden('on'); disp(s), disp(get(p{1}, 'FaceColor'))
% Faces in another colour stay; nothing changes and the toggle stays undecided.
set(p{1}, 'FaceColor', [1 0 0]); s = hidden; disp(s), disp(get(p{1}, 'FaceColor'))
s = hidden(3); disp(s), s = hidden('maybe'); disp(s)
try, hidden(gcf, 'on'), catch err, disp(err), end
try, hidden(ax, 'on', 1), catch err, disp(err), end
% shading: patches switch faces and edges; see-through faces keep their faces.
figure; solid = patch([0 1 1], [0 0 1], [1; 2; 3]); mesh = patch([0 1 1], [1 1 2], [1; 2; 3], 'FaceColor', 'w');
clear_face = patch([2 3 3], [0 0 1], [1; 2; 3], 'FaceColor', 'none'); l = line([0 1], [0 1]);
disp(get(solid{1}, 'FaceColor'))
shading faceted
disp(get(solid{1}, 'FaceColor')), disp(get(solid{1}, 'EdgeColor'))
disp(get(mesh{1}, 'FaceColor')), disp(get(mesh{1}, 'EdgeColor')), disp(get(clear_face{1}, 'EdgeColor'))
shading('INTERP')
disp(get(solid{1}, 'FaceColor')), disp(get(solid{1}, 'EdgeColor')), disp(get(mesh{1}, 'EdgeColor'))
shading(gca, 'flat'); disp(get(solid{1}, 'FaceColor')), disp(get(solid{1}, 'EdgeColor'))
% A patch without colour data refuses interpolated edges: no patch changes.
bare = patch([0 1 1], [2 2 3], 'w');
try, shading interp, catch err, disp(err), end
disp(get(solid{1}, 'FaceColor')), disp(get(mesh{1}, 'EdgeColor')), disp(get(bare{1}, 'EdgeColor'))
disp(get(l{1}, 'Color'))
calls = {{gca}, {'smooth'}, {''}, {'flat', 'interp'}, {5}};
for k = 1:numel(calls), try, shading(calls{k}{:}), catch err, disp(err), end, end
try, s = shading('flat'), catch err, disp(err), end
try, shading(polaraxes, 'flat'), catch err, disp(err), end
