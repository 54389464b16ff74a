f = figure;
disp(f.GraphicsType)
disp(f.SelfID)
%!export 1 shown.png
g = figure(3);
disp(g.SelfID)
h = figure(1);
disp(isequal(h, f))
figure(0)
figure('Color')
