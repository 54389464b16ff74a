% Command lists by kind, and the installed manual.
c = lscmd('-builtin');
disp(+[size(c, 2) == 1, size(c, 1) > 100, any(strcmp(c, 'disp')), isequal(c, sort(c))])
a = lscmd;
disp(+[numel(a) >= numel(c), all(ismember(c, a))])
p = lscmd('-plugin')
lscmd('-path');
disp(class(ans))
try, lscmd('-Path'), catch err, disp(err), end
try, lscmd('-ALL'), catch err, disp(err), end
try, lscmd(1), catch err, disp(err), end
try, lscmd('-all', '-path'), catch err, disp(err), end
try, x = manual, catch err, disp(err), end
try, manual(1), catch err, disp(err), end
manual
