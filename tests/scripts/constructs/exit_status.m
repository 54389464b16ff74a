% quit with a status, in the command form, ends the whole run with it, from a called function's
% loop and try block.
disp('before')
leave_with_status(2);
disp('after')
