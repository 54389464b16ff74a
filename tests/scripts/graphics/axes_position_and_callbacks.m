figure;
ax = gca;
try, set(ax, 'XTickLabelRotation', 1+2i), catch err, disp(err), end
try, set(ax, 'YTickLabelRotation', Inf), catch err, disp(err), end
set(ax, 'XTickLabelRotation', int8(45));
disp(class(get(ax, 'XTickLabelRotation')))
disp(get(ax, 'XTickLabelRotationMode'))
set(ax, 'ZTickLabelRotation', single(30));
disp(class(get(ax, 'ZTickLabelRotation')))
