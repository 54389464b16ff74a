colorbar;
title('T');
%!export 1 shown.png
disp(get(get(gca, 'Title'), 'String'))
