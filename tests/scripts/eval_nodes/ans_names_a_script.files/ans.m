% A script named ans on the path: ans names something other than a variable until it is one.
disp('the script named ans ran')
