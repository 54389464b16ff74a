% surf2patch: faces, vertices and colours of a grid, from arrays or a surface, and the refusals.
s = surf2patch([1 2; 3 4]); disp(fieldnames(s)'), disp(s.faces), disp(s.vertices)
s = surf2patch([1 2; 3 4], 'triangles'); disp(s.faces)
[f, v] = surf2patch(reshape(1:6, 3, 2)); disp(f), disp(size(v))
[f, v] = surf2patch(reshape(1:6, 3, 2), 'x'); disp(f)
[f, v, c] = surf2patch([1 2; 3 4]); disp(size(c))
[f, v, c] = surf2patch([1 2; 3 4], [5 6; 7 8]); disp(c')
s = surf2patch([1 2; 3 4], ones(2, 2, 3)); disp(size(s.facevertexcdata))
s = surf2patch([1 2; 3 4], []); disp(isfield(s, 'facevertexcdata'))
[f, v] = surf2patch(1:3, [10 20], [1 2 3; 4 5 6]); disp(v)
[f, v] = surf2patch([], [], [1 2; 3 4]); disp(v(:, 1:2)')
[f, v] = surf2patch(int8([1 2; 3 4])); disp(class(v)), disp(v(:, 3)')
h = surf(magic(4)); s = surf2patch(h{1}); disp([size(s.vertices) size(s.faces) size(s.facevertexcdata)])
s = surf2patch(h{1}, 'triangles'); disp(size(s.faces))
% A text placed first is data; five arrays are one too many.
try, surf2patch(), catch err, disp(err), end
try, surf2patch(1, 2, 3, 4, 5, 6), catch err, disp(err), end
try, [a, b, c, d] = surf2patch([1 2; 3 4]), catch err, disp(err), end
try, surf2patch(1:3), catch err, disp(err), end
try, surf2patch(zeros(2, 2, 2)), catch err, disp(err), end
try, surf2patch('triangles'), catch err, disp(err), end
try, surf2patch('triangles', [1 2; 3 4]), catch err, disp(err), end
try, surf2patch({1}), catch err, disp(err), end
try, surf2patch([], 1:2, [1 2; 3 4]), catch err, disp(err), end
try, surf2patch(1:3, 1:2, [1 2; 3 4]), catch err, disp(err), end
try, surf2patch(1:2, 1:3, [1 2; 3 4]), catch err, disp(err), end
try, surf2patch(ones(2, 2, 2), 1:2, [1 2; 3 4]), catch err, disp(err), end
try, surf2patch(1:2, 1:2, [1 2; 3 4], [1 2; 3 4], [1 2; 3 4]), catch err, disp(err), end
try, surf2patch(h{1}, 5), catch err, disp(err), end
try, surf2patch(h{1}, 'triangles', 3), catch err, disp(err), end
