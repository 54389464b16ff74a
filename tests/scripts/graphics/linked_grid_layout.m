% Linked axes of a subplot grid end where the same limits set on each axes put them: the grid is
% laid out for the new tick labels of every partner, the axes changed by hand included.
figure; a = {subplot(2, 2, 1), subplot(2, 2, 2), subplot(2, 2, 3), subplot(2, 2, 4)};
linkaxes(a, 'y'); ylim(a{4}, [0 123456.789]); ylim(a{1}, [-1e-7 2e-7]);
figure; b = {subplot(2, 2, 1), subplot(2, 2, 2), subplot(2, 2, 3), subplot(2, 2, 4)};
for k = 1:4, ylim(b{k}, [-1e-7 2e-7]); end
for k = 1:4
  same = isequal(get(a{k}, 'Position'), get(b{k}, 'Position')) && isequal(get(a{k}, 'OuterPosition'), get(b{k}, 'OuterPosition'));
  fprintf('%d: limits %d, place %d\n', k, double(isequal(ylim(a{k}), ylim(b{k}))), double(same));
end
% A manual data aspect ratio moves automatic limits in the view: the partners take them afterwards.
figure; c = {subplot(1, 2, 1), subplot(1, 2, 2)}; daspect(c{1}, [1 1 1]); pbaspect(c{1}, [2 1 1]);
linkaxes(c, 'x'); xlim(c{1}, 'auto'); x0 = xlim(c{1}); ylim(c{1}, [0 7]); x1 = xlim(c{1});
disp(isequal(x1, xlim(c{2}))), disp(isequal(x0, x1))
