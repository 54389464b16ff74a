% Tick labels in the axis colour under and left of the plot box, the same picture on every export.
plot(1:10);
%!export 1 ticks.png
%!export 1 again.png
figure;
plot([1 2 3] * 1e-4, [1 2 3]);
%!export 2 exponent.png
