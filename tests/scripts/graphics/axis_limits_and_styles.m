% No figure yet: axis makes one with cartesian axes and answers their limits.
lim = axis
disp(get(gca, 'Type'))
ax = gca;
axis([0 1 0 1 0 1 0 10]);
disp([get(ax, 'XLim'); get(ax, 'YLim'); get(ax, 'ZLim'); get(ax, 'CLim')])
disp({get(ax, 'XLimMode'), get(ax, 'ZLimMode')})
axis(int8([2; 3; 4; 5]));
disp([get(ax, 'XLim') get(ax, 'YLim')])
% Applied in order: the limits, then automatic limits again.
axis([0 1 0 1], 'auto');
disp({get(ax, 'XLimMode'), get(ax, 'YLimMode'), get(ax, 'ZLimMode'), get(ax, 'XLimitMethod')})
axis([0 Inf 0 1]);
disp(get(ax, 'XLim'))
% Refused vectors and words change nothing.
axis([0 2 0 3]);
bad = {[1 0 0 1], ones(2), [1 2], true, {1}, ones(1, 4, 2), 'Equal', 'foo'};
for k = 1:numel(bad), try, axis(bad{k}), catch err, disp(err), end, end
disp([get(ax, 'XLim') get(ax, 'YLim')])
try, [a, b] = axis, catch err, disp(err), end
% Mode words: the letters after "auto" name the automatic axes.
axis([0 1 0 1 0 1]);
words = {'auto x', 'autoyz', 'autozx', 'auto xyz', 'manual'};
for k = 1:numel(words)
  axis(words{k});
  fprintf('%s: %s %s %s\n', words{k}, get(ax, 'XLimMode'), get(ax, 'YLimMode'), get(ax, 'ZLimMode'));
end
axis tight
disp({get(ax, 'XLimitMethod'), get(ax, 'XLimMode')})
axis tickaligned
disp(get(ax, 'ZLimitMethod'))
% Two-dimensional "equal" leaves the limit methods and z alone.
axis padded
axis manual
axis equal
disp({get(ax, 'DataAspectRatioMode'), get(ax, 'PlotBoxAspectRatioMode'), get(ax, 'XLimitMethod'), get(ax, 'ZLimMode')})
axis image
disp({get(ax, 'PlotBoxAspectRatioMode'), get(ax, 'YLimitMethod')})
axis square
disp({get(ax, 'PlotBoxAspectRatio'), get(ax, 'DataAspectRatioMode')})
axis normal
disp({get(ax, 'DataAspectRatioMode'), get(ax, 'PlotBoxAspectRatioMode')})
axis ij
disp(get(ax, 'YDir'))
axis xy
disp(get(ax, 'YDir'))
axis off
disp(get(ax, 'Visible'))
axis on
disp(get(ax, 'Visible'))
% Several targets: a cell answers one row per axes; a word is applied to each.
ax2 = axes;
axis(ax2, [5 6 7 8]);
c = axis({ax, ax2});
disp(size(c)), disp(c{2})
axis({ax, ax2}, 'ij');
disp({get(ax, 'YDir'), get(ax2, 'YDir')})
e = axis({}, 'tight');
disp(size(e))
% A three-dimensional view answers six limits.
set(ax2, 'View', [-37.5 30]);
disp(axis(ax2))
% A handle of an object that is gone.
gone = struct('SelfID', 99999);
try, axis(gone), catch err, disp(err), end
try, axis({ax, gone}, 'tight'), catch err, disp(err), end
disp(get(ax, 'YDir'))
