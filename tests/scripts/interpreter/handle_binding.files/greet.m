disp('greet ran')
