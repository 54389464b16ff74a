% A binned scatter plot bins again on the scale the axes take: the negative value drops out on log.
x = [-5 1 2 10 100 50 20 3];
y = 1:8;
h = binscatter(x, y);
disp(get(h, 'XLimits'))
set(gca, 'XScale', 'log');
disp(get(h, 'XLimits'))
