% A call y = module(...) of literal and variable inputs, made again at one site while what the
% call depends on changes between passes (after passes that change nothing): each pass gives
% what the call gives when made first.
t = Tally(4);
% A variable input that comes to hold an object reaches the object's method.
x = 2; y = 0;
for k = 1:5, if k == 4, x = t; end, y = accum_naive(1, x, 1); disp(y), end
x = 1; y = 0;
for k = 1:5, if k == 4, x = t; elseif k == 5, x = 3; end, y = accum_naive(x, 1, 1); disp(y), end
% The callee's name made a variable (indexed), then cleared (the module again).
y = 0;
for k = 1:6
    if k == 4, accum_naive = [10 20 30 40 50]; end
    if k == 6, clear accum_naive, end
    y = accum_naive(1, k, 1); disp(y)
end
% Shown without the semicolon; the target cleared, or given another kind of value.
y = 0;
for k = 1:4, y = accum_naive(1, k, 1), end
for k = 1:5, if k == 4, clear y, end, y = accum_naive(1, k, 1); disp(y), end
for k = 1:5, if k == 4, y = {k}; end, y = accum_naive(1, k, 1); disp(class(y)), end
% The module failing at the site after calls that do not, caught.
for n = [1 -5 2]
    try, disp(failing_site(n)), catch err, disp(err), end
end
% An input variable cleared between passes.
w = 1;
for k = 1:5
    if k == 4, clear w, end
    try, y = accum_naive(1, w, 1); disp(y), catch err, disp(err), end
end
% Inputs of other shapes in variables, changed between passes; a literal given with them.
s = [1; 2; 2]; v = [5; 6; 7];
for k = 1:4, y = accum_naive(s, v, 3); disp(y'), s = s + 1; v = -v; end
% The module unloaded after each call: the next one opens it again.
for k = 1:4, y = accum_naive(1, k, 1); clear_zvx('accum_naive'); disp(y), end
% A site in a function, in frames of their own; in eval text; a global target.
disp(site_in_function(3))
for k = 1:4, eval('y = accum_naive(1, k, 1);'); disp(y), end
global g
g = 0;
for k = 1:4, g = accum_naive(1, k, 1); end
disp(g)
% Statements whose result goes to ans: ans cleared or given another kind of value between
% passes, shown without the semicolon, in a function's frame; a call inside an expression leaves
% ans as it was.
for k = 1:5, if k == 4, clear ans, end, accum_naive(1, k, 1); disp(ans), end
for k = 1:5, if k == 4, ans = {k}; end, accum_naive(1, k, 1); disp(class(ans)), end
for k = 1:4, accum_naive(1, k, 1), end
ans = 7;
disp(ans_in_function(2))
disp(ans)
% The same in recursive frames: each inner frame's calls run while the outer frames hold an ans.
disp(ans_rec(3))
disp(ans)
for k = 1:5, z = 1 + accum_naive(1, k, 1); disp(z), end
disp(ans)
% The search path changed between passes: a function file of the module's name first, then the
% module again.
mkdir('shadow');
fid = fopen(fullfile('shadow', 'accum_naive.m'), 'w');
fprintf(fid, 'function y = accum_naive(varargin)\ny = -numel(varargin);\n'); fclose(fid);
y = 0;
for k = 1:5
    if k == 4, addpath(fullfile(pwd, 'shadow')), end
    if k == 5, rmpath(fullfile(pwd, 'shadow')), end
    y = accum_naive(1, k, 1); disp(y)
end
% Calls through anonymous functions at one site: a call with outputs runs a copy of the body with
% targets of its own each time, a statement runs the body itself; the two kinds in turn.
f = @() accum_naive(1, 2, 1);
h = @(x) accum_naive(1, x, 1);
for k = 1:3
    y = f(); disp(y)
    z = h(k); disp(z)
    h(k);
    try, [a, b] = h(k); disp([a b]), catch err, disp(err), end
    disp(h(k) + f())
end
