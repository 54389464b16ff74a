% Workspace variables and struct fields through a module, in the caller's workspace.
x = 1;
disp(zvx_workspace('add', 'x', 2, 0)), disp(x)
disp(zvx_workspace('add', 'x', 3, 1)), disp(x)
disp(zvx_workspace('add', 'fresh', 'new', 0)), disp(fresh)
y = 5;
disp(zvx_workspace('rename', 'y', 'y', 0))
disp(zvx_workspace('rename', 'missing', 'z', 1))
disp(zvx_workspace('rename', 'y', 'x', 0)), disp(x), disp(y)
disp(zvx_workspace('rename', 'y', 'w', 0)), disp(w), disp(exist('y', 'var'))
disp(zvx_workspace('rename', 'w', 'x', 1)), disp(x), disp(exist('w', 'var'))
zvx_workspace('remove', 'fresh'); disp(exist('fresh', 'var'))
zvx_workspace('remove', 'never_there');
names = zvx_workspace('names'); disp(strjoin(names, ','))
function_workspace()

s = struct('name', {'a', 'b', 'c'}, 'n', {1, 2, 3});
disp(zvx_workspace('field', s, 1, 'name'))
disp(zvx_workspace('field', s, 3, 'name'))
disp(zvx_workspace('field', s, 0, 'Name'))
t = zvx_workspace('rows', s', [2 0]); disp(size(t)), disp([t.n])
disp(zvx_workspace('rows', s', 3))

function function_workspace()
    inner = 1;
    disp(zvx_workspace('add', 'made_here', 4, 0))
    names = zvx_workspace('names');
    disp(double(all(ismember({'inner', 'made_here'}, names)))), disp(double(any(ismember({'x', 'names'}, names))))
end
