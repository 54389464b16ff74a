f = figure;
disp(f.SelfID)
g = figure;
disp(g.SelfID)
%!export 1 nowindow.png
