% Class objects, handles and function handles through a module.
g = Gauge();
disp(zvx_objects('classname', g)), disp(zvx_objects('classname', 1)), disp(zvx_objects('classname', @sin))
disp([zvx_objects('isclass', 1, 'double'), zvx_objects('isclass', 1, 'Double'), zvx_objects('isclass', g, 'Gauge')])
disp(zvx_objects('get', g, 0, 'level'))
disp(zvx_objects('get', g, 0, 'secret'))
disp(zvx_objects('get', g, 0, 'twice'))
disp(zvx_objects('get', g, 1, 'level'))
disp(zvx_objects('get', g, 0, 'locked'))
% A handle shares its object: the change is seen through g itself.
zvx_objects('set', g, 0, 'level', 5); disp(g.level)
zvx_objects('set', g, 0, 'locked', 9); disp(g.locked)
zvx_objects('set', g, 0, 'twice', 9); disp(g.twice)
disp([zvx_objects('access', g, 'locked', 0), zvx_objects('access', g, 'locked', 1), zvx_objects('access', g, 'secret', 0)])
disp(strjoin(zvx_objects('names', g, 1, 0), ','))
disp(strjoin(zvx_objects('names', g, 1, 1), ','))
disp(strjoin(zvx_objects('names', g, 0, 1), ','))
h = g;
disp([zvx_objects('equal', g, h), zvx_objects('equal', g, Gauge()), zvx_objects('valid', h)])
zvx_objects('delete', h);
disp([zvx_objects('valid', g), zvx_objects('valid', h), isvalid(g)])

% A value object: the module changes its own copy only.
p = Point();
q = zvx_objects('set', p, 0, 'x', 4); disp([p.x, q.x])
ps = [Point(), Point()];
r = zvx_objects('set', ps, 1, 'y', 8); disp([ps(2).y, r(2).y, r(1).y])
disp(zvx_objects('get', ps, 2, 'x'))

f = @(t) t.^2 + 1;
disp(zvx_objects('fhdata', f)), disp(zvx_objects('fhtype', f))
disp(zvx_objects('fhdata', @sin)), disp(zvx_objects('fhdata', 3))
