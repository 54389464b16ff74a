plot([1 2; 3 4]);
legend;
%!export 1 shown.png
