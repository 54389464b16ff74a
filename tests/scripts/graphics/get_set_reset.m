figure;
ax1 = gca;
figure;
ax2 = newplot;
disp(get(ax1, 'color'))
v = get({ax1, ax2}, {'Color', 'Box'});
disp(size(v))
try, get(ax1, 'Bogus'), catch err, disp(err), end
try, get(5), catch err, disp(err), end
try, set(ax1, 'Color'), catch err, disp(err), end
try, set(ax1, 1, 2), catch err, disp(err), end
try, set(ax1, 'Bogus', 1), catch err, disp(err), end
disp(get(ax1, 'Color'))
try, set({ax1, ax2}), catch err, disp(err), end
set({ax1, ax2}, {'Color'}, {'r'; 'b'});
disp(get(ax1, 'Color'))
disp(get(ax2, 'Color'))
set(ax1, 'Color', 'g', 'Color', 'k');
disp(get(ax1, 'Color'))
s = get(ax1);
names = fieldnames(s);
disp(names{1})
set(ax1, 'Position', [0.2 0.2 0.5 0.5], 'Units', 'pixels');
reset(ax1);
disp(get(ax1, 'Color'))
disp(get(ax1, 'Position'))
disp(get(ax1, 'Units'))
try, reset(), catch err, disp(err), end
try, newplot(99999), catch err, disp(err), end
% A callback never set reads as an empty matrix, alone, in a cell and as a field.
ax3 = axes; v = get(ax3, 'ButtonDownFcn'); disp(size(v))
c = get(ax3, {'CreateFcn', 'DeleteFcn'}); disp([isempty(c{1}) isempty(c{2})])
s = get(ax3); disp(class(s.DeleteFcn))
