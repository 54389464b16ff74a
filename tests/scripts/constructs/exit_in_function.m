% exit inside a called function ends the whole run, from inside its loop and try block.
disp('before')
y = leave_from_loop(3);
disp('after')
