% patch: the default triangle, the colour argument's forms, refusals and the roll-back.
p = patch(); disp(get(p{1}, 'XData')); disp(get(p{1}, 'YData')); disp(isempty(get(p{1}, 'CData')))
X = [0 1 2; 1 2 3; 1 2 3; 0 1 2]; Y = [0 0 0; 0 0 0; 1 1 1; 1 1 1];
p = patch(X, Y, ''); disp(get(p{1}, 'FaceColor'))
p = patch(X, Y, 'r'); disp(get(p{1}, 'FaceColor')); disp(isempty(get(p{1}, 'CData')))
p = patch(X, Y, [1; 2; 3]); disp(get(p{1}, 'FaceColor')); disp(get(p{1}, 'CData'))
p = patch(X, Y, [0.1 0.2 0.3]); disp(get(p{1}, 'FaceColor')); disp(isempty(get(p{1}, 'CData')))
p = patch(X, Y, X + 1); disp(get(p{1}, 'FaceColor')); disp(size(get(p{1}, 'CData')))
p = patch(X, Y, 7); disp(get(p{1}, 'FaceColor'))
p = patch(X, Y, [1; 2; 3], 'FaceColor', 'none'); disp(get(p{1}, 'FaceColor')); disp(get(p{1}, 'CData'))
p = patch('XData', [0 1 1], 'YData', [0 0 1], 'CData', [1 2 3]); disp(get(p{1}, 'CData'))
p = patch('FaceColor', 'r'); disp(get(p{1}, 'FaceColor'))
s.XData = [0; 1; 1]; s.YData = [0; 0; 1]; s.FaceColor = [0 1 0];
p = patch(s); disp(get(p{1}, 'FaceColor')); disp(get(p{1}, 'XData'))
% Of CData and FaceVertexCData the one given last stays.
p = patch([0 1 1], [0 0 1], 1, 'CData', [1; 2; 3], 'FaceVertexCData', [7; 8; 9]); disp(get(p{1}, 'FaceVertexCData'))
p = patch([0 1 1], [0 0 1], 1, 'FaceVertexCData', [7; 8; 9], 'CData', [1; 2; 3]); disp(get(p{1}, 'FaceVertexCData'))
try, patch(1, 2), catch err, disp(err), end
try, patch(1, 2, 3, 4, 5), catch err, disp(err), end
try, patch(ones(2, 3), ones(3, 2), 1), catch err, disp(err), end
try, patch(X, Y, true), catch err, disp(err), end
try, patch(X, Y, [1 2]), catch err, disp(err), end
try, patch(X, Y, [1 2 3] * 2), catch err, disp(err), end
try, patch([], [], 1), catch err, disp(err), end
try, patch(5), catch err, disp(err), end
% In existing axes a refused geometry removes only the new patch.
ax = gca; n = numel(get(ax, 'Children'));
try, patch('Faces', [1 2 5], 'Vertices', [0 0; 1 0; 1 1]), catch err, disp(err), end
disp(numel(get(ax, 'Children')) - n)
