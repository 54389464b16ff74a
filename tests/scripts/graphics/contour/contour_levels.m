% contour levels, the contour matrix and the cell geometry of small grids.
format long
[M, h] = contour([1 2; 3 4]); L = get(h{1}, 'LevelList'); disp(numel(L)), disp(L(1)), disp(L(end)), disp(get(h{1}, 'LevelStep'))
Z = [0 2 4; 2 4 6; 4 6 8];
[M, h] = contour(Z, 4); disp(get(h{1}, 'LevelList')), disp(get(h{1}, 'LevelListMode'))
[M, h] = contour([0 5; 5 10], 2.5); disp(get(h{1}, 'LevelList'))
[M, h] = contour([0 5; 5 10], 0.5); disp(size(get(h{1}, 'LevelList'))), disp(size(M))
[M, h] = contour([0 5; 5 10], [5 5]); disp(get(h{1}, 'LevelList')), disp(get(h{1}, 'TextList')), disp(M)
format short
% The matrix: one block per level ascending, whatever the order of the list.
M = contour([0 1 2; 1 2 3], [3 1 2]); disp(M)
% A saddle cell at 5: left, right, bottom, top in one block.
M = contour([0 10; 10 0], [5 5]); disp(M)
M = contourc([0 10; 10 0], [5 5]); disp(M)
