% A module that ends the process itself: what the run printed is kept, and the process ends with
% the module's status.
disp('before the module')
for k = 1:2
    if k == 2, zvx_failures('exit', 3), end
    disp(k)
end
disp('not reached')
