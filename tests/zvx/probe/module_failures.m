% What a module throws that is no std::exception is an error of its call, which try catches.
kinds = {'int', 'string', 'chars'};
for k = 1:numel(kinds)
    try, zvx_failures('throw', kinds{k}), catch err, disp(err), end
end
% Thrown by a module that a module's callback calls: an error of the callback.
disp(zvx_failures('eval', 'zvx_failures(''throw'', ''int'')'))
disp('still running')
% exit inside a callback is no error: it ends the run through the module and the try around it.
try, zvx_failures('eval', 'disp(''exiting''); exit'), catch err, disp(err), end
disp('not reached')
