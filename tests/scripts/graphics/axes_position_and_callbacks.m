figure;
ax = gca;
try, set(ax, 'XTickLabelRotation', 1+2i), catch err, disp(err), end
try, set(ax, 'YTickLabelRotation', Inf), catch err, disp(err), end
set(ax, 'XTickLabelRotation', int8(45));
disp(class(get(ax, 'XTickLabelRotation')))
disp(get(ax, 'XTickLabelRotationMode'))
set(ax, 'ZTickLabelRotation', single(30));
disp(class(get(ax, 'ZTickLabelRotation')))
try, set(ax, 'Layout', struct('Row', 1, 'Column', 1)), catch err, disp(err), end
try, set(ax, 'ButtonDownFcn', @disp), catch err, disp(err), end
set(ax, 'ButtonDownFcn', {@disp, 1});
disp(class(get(ax, 'ButtonDownFcn')))
set(ax, 'Units', 'normalized', 'Position', [0.25 0.5 0.5 0.25]);
set(ax, 'Units', 'pixels');
disp(get(ax, 'Position'))
set(ax, 'Units', 'normalized');
disp(get(ax, 'Position'))
set(ax, 'Color', [1 1 1]);
try, set(ax, 'Color', [1 0 0], 'DeleteFcn', 'disp'), catch err, disp(err), end
disp(get(ax, 'Color'))
