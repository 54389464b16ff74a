% groot under an X server of 1280 by 1024 pixels at 24 bits: the root's handle, then the screen.
figure(2);
r = groot;
disp(r.GraphicsType)
disp(r.SelfID)
disp(numel(r.ChildID))
disp(r.MonitorPositions)
disp(isequal(r.ScreenSize, r.MonitorPositions(1, :)))
disp(class(r.ScreenDepth))
disp(r.ScreenDepth)
disp(class(r.ScreenPixelsPerInch))
disp(r.ScreenPixelsPerInch > 0)
disp(r.inchWidth > 0 && r.inchHeight > 0)
disp(r.Units)
names = fieldnames(r);
disp(strjoin(names(end-6:end)', ' '))
% It changes no current object and takes no arguments.
f = gcf;
disp(get(f, 'Number'))
try, groot(1), catch err, disp(err), end
try, [a, b] = groot, catch err, disp(err), end
