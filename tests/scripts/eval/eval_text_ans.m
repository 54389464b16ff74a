% eval and evalin of a text held in a variable, as statements: ans as the text's own statements leave it
clear ans
t = 'y = 3;'; eval(t); disp(exist('ans'))
t = 'q = 5'; eval(t)
disp(exist('ans'))
t = '1 + 2;'; eval(t); disp(ans)
t = '7 * 6'; eval(t)
ans = 1; t = 'w = 9;'; eval(t); disp(ans)
evalin('base', 'v = 8;'); disp(ans)
c = {'r = 2;', '4 + 4;'}; eval(c{1}); disp(ans); eval(c{2}); disp(ans)
x = eval('10 + 1'); disp(x)
t = '10 + 2'; x = eval(t); disp(x)
