% The caller's pairs of the surface builtins against the data: sizes of data-like properties,
% transparency against the colour modes, texturemap, automatic colour data.
Z = magic(4); Z = Z(1:3, :); n = 4;
h = surf(Z, 'XData', 1:n); disp(get(h{1}, 'XData'))
h = surf(Z, 'YData', [4 5 6]); disp(get(h{1}, 'YData'))
C = rand(size(Z)); h = surf(Z, 'CData', C); disp(isequal(get(h{1}, 'CData'), C)), disp(get(h{1}, 'CDataMode'))
h = surf(Z, 'UserData', 5); disp(get(h{1}, 'UserData'))
h = surf(Z, 'CDataMode', 'auto'); disp(isequal(get(h{1}, 'CData'), Z))
h = surf(Z, 'FaceColor', 'interp', 'FaceAlpha', 0.5); disp(get(h{1}, 'FaceAlpha'))
h = surf(Z, 'FaceColor', 'none', 'FaceAlpha', 0.25); disp(get(h{1}, 'FaceColor'))
h = surf(Z, 'AlphaData', rand(size(Z)), 'FaceAlpha', 'flat'); disp(get(h{1}, 'FaceAlpha'))
h = surf(Z, 'FaceColor', 'flat', 'FaceAlpha', 'flat', 'AlphaData', ones(3, 4)); disp(get(h{1}, 'FaceAlpha'))
h = surf(Z, 'FaceColor', 'texturemap'); disp(get(h{1}, 'FaceColor'))
h = surf(Z, 'FaceColor', 'texturemap', 'EdgeColor', 'r'); disp(get(h{1}, 'FaceColor')), disp(get(h{1}, 'EdgeColor'))
cla; surf(Z); k = numel(get(gca, 'Children'));
try, surf(Z, 'XData', 1:n+1), catch err, disp(err), end
try, surf(Z, 'YData', 1:4), catch err, disp(err), end
try, surf(Z, 'ZData', ones(2)), catch err, disp(err), end
try, surf(Z, 'CData', 1:n), catch err, disp(err), end
try, surf(Z, 'UserData', magic(7)), catch err, disp(err), end
try, surf(Z, 'FaceColor', 'interp', 'FaceAlpha', 'flat'), catch err, disp(err), end
try, surf(Z, 'EdgeColor', 'flat', 'EdgeAlpha', 'interp', 'AlphaData', ones(3, 4)), catch err, disp(err), end
try, surf(Z, 'AlphaData', 0.5, 'FaceAlpha', 'flat'), catch err, disp(err), end
try, surf(Z, 'AlphaData', ones(2), 'FaceAlpha', 0.5), catch err, disp(err), end
try, surf(Z, 'FaceAlpha', 'interp'), catch err, disp(err), end
try, surf(Z, 'EdgeAlpha', 'none'), catch err, disp(err), end
try, surf(Z, 'FaceAlpha', 'flat', 'AlphaData', ones(4)), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == k)
