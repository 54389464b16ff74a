% No figure yet: daspect makes one and answers the default ratio.
d = daspect
ax = gca;
daspect([1 2 3]); disp(daspect), disp(daspect('mode'))
daspect(ax, 'AUTO'); disp(get(ax, 'DataAspectRatioMode'))
daspect([1; 2; 3]); disp(daspect(ax)), disp(daspect(ax, 'mode'))
daspect(int8([2 2 4])); disp(daspect)
% Refused ratios keep the stored one.
bad = {[1 2], [0 1 1], [-1 1 1], [Inf 1 1], [NaN 1 1], 'fill', true, {1, 2, 3}};
for k = 1:numel(bad), try, daspect(bad{k}), catch err, disp(err), end, end
disp(daspect)
try, daspect([1 2 3], [1 1 1]), catch err, disp(err), end
try, daspect(ax, [1 1 1], 2), catch err, disp(err), end
pbaspect([1 1 2]); disp(pbaspect), disp(pbaspect('mode'))
pbaspect manual; disp(get(ax, 'PlotBoxAspectRatioMode'))
try, pbaspect([1 1]), catch err, disp(err), end
