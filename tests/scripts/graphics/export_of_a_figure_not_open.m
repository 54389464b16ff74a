disp('start')
%!export 4 none.png
%!export
disp('end')
