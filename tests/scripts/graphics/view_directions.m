% No figure yet: view answers the view matrix of new axes.
T = view; disp(size(T))
ax = gca;
cases = {{3}, {2}, {[1 0 0]}, {[0 -1 0]}, {[0 0]}, {30, 45}, {[30 45]}, {int8(3)}, {ax, [10 20]}};
for k = 1:numel(cases)
  view(cases{k}{:});
  v = get(ax, 'View'); fprintf('%g %g\n', v(1), v(2));
end
[az, el] = view([1 1 1]); fprintf('%.4f %.4f\n', az, el)
view(3); disp(get(ax, 'CameraUpVector'))
view(2); disp(get(ax, 'CameraUpVector'))
% Refused views keep the stored one.
view(20, 10);
bad = {{4}, {[0 0 0]}, {30, [1 2]}, {1, 2, 3}, {[NaN 30]}, {Inf, 30}, {'a'}, {true}, {1+2i}, {ones(2, 2, 2)}, {[]}, {[1 2 3 4]}};
for k = 1:numel(bad), try, view(bad{k}{:}), catch err, disp(err), end, end
disp(get(ax, 'View'))
% Several axes: both views are set and answered as rows.
ax2 = axes;
[az, el] = view({ax, ax2}, 3);
disp([az; el])
try, T = view({ax, ax2}), catch err, disp(err), end
try, view({}), catch err, disp(err), end
try, view({ax, 1}), catch err, disp(err), end
try, [a, b, c] = view, catch err, disp(err), end
T = view(ax); disp(size(T))
