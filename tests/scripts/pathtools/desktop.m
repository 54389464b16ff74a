% Desktop requests without a desktop: nothing answers them.
s = getSimuStatus
disp(+setSimuStatus('x', 50))
try, setSimuStatus('x', 50.5), catch err, disp(err), end
try, setSimuStatus(5, 50), catch err, disp(err), end
try, getSimuStatus(1), catch err, disp(err), end
edit
edit a b a.m
try, edit sub, catch err, disp(err), end
try, edit missing/f, catch err, disp(err), end
names = arrayfun(@(k) sprintf('f%d', k), 1:129, 'UniformOutput', false);
try, edit(names{:}), catch err, disp(err), end
edit(names{1:128}, 'f1.m')
try, x = edit('a'), catch err, disp(err), end
