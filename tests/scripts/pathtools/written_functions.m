% Function and script files written into the current folder during a run are found at their
% first use, however the name is reached, with no rehash in between.
write_function('called', 1); disp(called())
write_function('bare', 2); disp(bare)
write_function('with_input', 3); disp(with_input(7))
handle = @made_later;
try, handle(), catch err, disp(err), end
write_function('made_later', 4); disp(handle())
try, failed_first(), catch err, disp(err), end
write_function('failed_first', 5); disp(failed_first())
disp(write_and_call('inside', 6))
f = fopen('written_script.m', 'w'); fprintf(f, 'disp(''the written script'')\n'); fclose(f);
written_script
% A name that is still nowhere stays an error.
try, never_written(1), catch err, disp(err), end
try, disp(never_written), catch err, disp(err), end
% Once the folders are watched, the same holds.
pause(0.3); rehash;
write_function('watched', 7); disp(watched())
try, never_written(1), catch err, disp(err), end
