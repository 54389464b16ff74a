% delete takes plot objects and axes out of the tree; a deleted object's struct is skipped, its number refused.
ax = axes;
hold on
p = plot(1:3);
q = plot(2:4);
h = p{1};
n = h.SelfID;
delete(h)
disp(numel(get(ax, 'Children')))
delete(h)
disp(isgraphics(h))
try, delete(n), catch err, disp(err), end
legend('b');
colorbar;
f = gcf;
disp(numel(get(f, 'Children')))
delete({ax})
disp(numel(get(f, 'Children')))
disp(isgraphics(q{1}))
try, delete(0), catch err, disp(err), end
try, delete({}), catch err, disp(err), end
try, x = delete(f), catch err, disp(err), end
try, delete(), catch err, disp(err), end
% Only the first argument names objects.
ax2 = axes;
ax3 = axes;
delete(ax2, ax3)
disp([isgraphics(ax2) isgraphics(ax3)])
