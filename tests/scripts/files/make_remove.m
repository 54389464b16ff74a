% Creating and removing folders, one at a time, as trees and by pattern.
mkdir('a/b/c')
fprintf("%d\n", +isfolder('a/b/c'))
mkdir('a')
s = mkdir('a')
[s, m] = mkdir('a')
[s, m] = mkdir('new');
disp(+[s size(m)])
mkdir('a', 'side');
fprintf("%d\n", +isfolder('a/side'))
try, mkdir(pwd, '/x'), catch err, disp(err), end
try, mkdir(5), catch err, disp(err), end
% A file in the way is the system's error; with results it is the message.
[s, m] = mkdir('f.txt');
fprintf('%d %d\n', +s, +isempty(m))
try, mkdir('f.txt/sub'), catch err, disp(+isempty(err)), end

rmdir('new')
fprintf("%d\n", +isfolder('new'))
mkdir('full/in');
try, rmdir('full'), catch err, disp(err), end
[s, m] = rmdir('full')
rmdir('full', 's')
fprintf("%d\n", +isfolder('full'))
try, rmdir('missing'), catch err, disp(err), end
try, rmdir('f.txt'), catch err, disp(err), end
try, rmdir('x', 'q'), catch err, disp(err), end
try, rmdir('x', 5), catch err, disp(err), end
try, rmdir(5), catch err, disp(err), end
try, rmdir(''), catch err, disp(err), end

% Patterns match whole names: old_tmp stays.
mkdir('tmp1'); mkdir('tmp2/deep'); mkdir('old_tmp');
rmdir('tmp*', 's')
disp(+[isfolder('tmp1') isfolder('tmp2') isfolder('old_tmp')])
try, rmdir('zz*'), catch err, disp(err), end
% A pattern that matched entries but removed none fails with their messages.
mkdir('keep1/x'); mkdir('keep2/y');
[s, m] = rmdir('keep*')
disp(+[isfolder('keep1') isfolder('keep2')])
% Some removed, some not: fails, the lines of those left joined by a line feed.
mkdir('k3');
try, rmdir('k*'), catch err, disp(err), end
fprintf("%d\n", +isfolder('k3'))
