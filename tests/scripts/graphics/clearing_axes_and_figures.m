% cla and clf refuse bad forms before they clear anything.
cla
ax = gca;
disp(numel(get(gcf, 'Children')))
try, cla('res'), catch err, disp(err), end
try, cla(ax, 5), catch err, disp(err), end
try, cla(gcf), catch err, disp(err), end
try, c = cla, catch err, disp(err), end
cla RESET
disp(isgraphics(ax))
f = clf;
disp(f.SelfID == get(gcf, 'Number'))
disp(isgraphics(ax))
try, clf(f, 5), catch err, disp(err), end
try, clf('resets'), catch err, disp(err), end
