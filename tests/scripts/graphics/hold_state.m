% hold toggles what ishold reports; a refused call leaves the lock free.
hold
hold
disp(ishold)
try, hold(1, 'on'), catch err, disp(err), end
try, x = hold('on'), catch err, disp(err), end
try, hold(gca, 'maybe'), catch err, disp(err), end
hold on
disp(ishold)
set(gcf, 'NextPlot', 'replace')
disp(ishold)
figure;
v = ishold;
disp(class(v))
disp(v)
