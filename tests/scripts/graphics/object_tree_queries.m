% allchild and ancestor walk the tree; isgraphics and gobjects answer without touching it.
f = figure;
e = allchild(f);
disp(size(e)), disp(class(e))
ax = gca;
c = allchild(f);
disp(c.SelfID == ax.SelfID)
g = figure;
both = allchild({f, g});
disp(size(both)), disp(class(both{1})), disp(size(both{2}))
try, allchild({}), catch err, disp(err), end
try, allchild(99999), catch err, disp(err), end
p = ancestor(ax, {'axes', 'figure'});
disp(p.SelfID == ax.SelfID)
p = ancestor(ax, {'axes', 'figure'}, 'toplevel');
disp(p.SelfID == f.SelfID)
r = ancestor(ax, 'root', 'toplevel');
disp(r.SelfID)
n = ancestor(1, 'figure');
disp(n.SelfID == f.SelfID)
disp(size(ancestor('abc', 'figure')))
disp(size(ancestor(1.5, 'figure')))
disp(size(ancestor({1, 'x'}, 'figure')))
try, ancestor({f, 'x'}, 'figure'), catch err, disp(err), end
try, ancestor(ax, 5), catch err, disp(err), end
try, ancestor(ax, 'axes', 'TopLevel'), catch err, disp(err), end
disp(isgraphics(1))
disp([isgraphics(1.5), isgraphics(int32(1)), isgraphics('a'), isgraphics(99999)])
z = isgraphics([]);
disp(size(z)), disp(class(z))
disp(size(isgraphics(ones(2, 3, 4))))
disp(isgraphics({f, ax}))
disp(isgraphics({1, 2}))
disp(isgraphics(f, 'figure'))
disp(isgraphics(ax, 'figure'))
disp(isgraphics(f, 5))
try, isgraphics({f, 'x'}), catch err, disp(err), end
try, ishandle(f, 'figure'), catch err, disp(err), end
h = gobjects(2, 3);
disp(size(h)), disp(h{2, 3}.SelfID), disp(isgraphics(h{1}))
disp(size(gobjects([2 3 4]))), disp(size(gobjects(-2))), disp(size(gobjects(2, -1)))
try, gobjects([]), catch err, disp(err), end
try, gobjects(2.5), catch err, disp(err), end
try, gobjects(2, 'a'), catch err, disp(err), end
disp(size(findobj([])))
disp(size(findobj({}, 'Bogus')))
q = findobj(ax, 'flat');
disp(q.SelfID == ax.SelfID)
q = findobj('Type', 'axes');
disp(q.SelfID == ax.SelfID)
disp(size(findobj('Type', 'FIGURE')))
try, findobj(ax, '-depth', [1 2]), catch err, disp(err), end
try, findobj('Type', 'line', 'flat'), catch err, disp(err), end
try, q = findall(ax, 'Name'), catch err, disp(err), end
q = findall(f, 'Type', 'axes');
disp(q.SelfID == ax.SelfID)
