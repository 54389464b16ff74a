% contour levels, the contour matrix and the cell geometry of small grids.
[M, h] = contour([1 2; 3 4]); L = get(h{1}, 'LevelList'); fprintf('%d %.17g %.17g %.16g\n', numel(L), L(1), L(2), L(end))
disp(M(:, 1)'), disp(size(M))
Z = [0 2 4; 2 4 6; 4 6 8];
[M, h] = contour(Z, 4); disp(get(h{1}, 'LevelList')), disp(get(h{1}, 'LevelListMode')), disp(get(h{1}, 'TextList'))
% The top level touches only the corner that holds the maximum, once from each of its edges.
disp(M(:, end-2:end))
[M, h] = contour([0 5; 5 10], 2.5); disp(get(h{1}, 'LevelList'))
[M, h] = contour([0 5; 5 10], 1.5); disp(get(h{1}, 'LevelList'))
[M, h] = contour([0 5; 5 10], 0.5); disp(size(get(h{1}, 'LevelList'))), disp(size(M))
[M, h] = contour([0 5; 5 10], [5 5]); disp(get(h{1}, 'LevelList')), disp(get(h{1}, 'TextList')), disp(M)
% One block per level, ascending, whatever the order of the list; a corner on the level twice.
M = contour([0 1 2; 1 2 3], [3 1 2]); disp(M)
% A saddle cell: left, right, bottom, top in one line.
M = contour([0 10; 10 0], [5 5]); disp(M)
% X and Y vectors spread over the grid; NaN corners defer to their neighbour's height.
M = contour([10 20], [1 3], [0 4; 4 8], [2 2]); disp(M)
M = contour([0 NaN; 4 8], [4 4]); disp(M)
% ZLocation: zmin, zmax or a number; contour3 lines at their level.
cla; [M, h] = contour([0 4; 4 8], [4 4]); disp(get(h{1}, 'ZLocation')), disp(get(h{1}, 'ContourMatrix'))
[M, h] = contour([0 4; 4 8], [4 4], 'ZLocation', 'zmax'); disp(get(h{1}, 'ZLocation'))
[M, h] = contour([0 4; 4 8], [4 4], 'ZLocation', 3); disp(get(h{1}, 'ZLocation'))
% Without a requested matrix ContourMatrix stays empty; contourc always builds it.
cla; contour([0 4; 4 8]); c = get(gca, 'Children'); disp(size(get(c{1}, 'ContourMatrix')))
cla; M = contourc([0 4; 4 8], 2); c = get(gca, 'Children'); fprintf("%d\n", double(isequal(get(c{1}, "ContourMatrix"), M))), disp(M)
% No finite height: one warning, no levels; constant data: no levels and nothing printed.
cla; contour(NaN(3))
% A requested matrix is then empty.
[M, h] = contour(NaN(3)); disp(size(M)), M = contourc([NaN Inf; -Inf NaN]); disp(size(M))
[M, h] = contour(ones(3)); disp(size(get(h{1}, 'LevelList'))), disp(size(M))
[M, h] = contour([1 1; 1 1], 2); disp(get(h{1}, 'LevelList'))
