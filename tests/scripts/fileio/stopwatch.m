% A tic that returns its reading does not start the stopwatch.
try, toc, catch err, disp(err), end
t = tic;
class(t)
try, toc, catch err, disp(err), end
elapsed = toc(t);
disp(elapsed >= 0 && elapsed < 60)
tic;
elapsed = toc;
disp(elapsed >= 0 && elapsed < 60)
try, toc(double(t)), catch err, disp(err), end
try, toc([t t]), catch err, disp(err), end
try, tic(1), catch err, disp(err), end
try, toc(t, t), catch err, disp(err), end
