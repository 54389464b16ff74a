% The code that is running stays whole while its own text is changed, cleared or let go:
% the statements after the change still run as they were read.

% A function that rewrites its own file and clears itself, then goes on with its old text;
% the next call runs the new one.
disp(rewrites_self(1))
disp(rewrites_self(1))

% A script that does the same, in a loop.
rewriting_script
rewriting_script

% An anonymous function whose call clears the variable that holds it.
g = @(x) x + drop_in_base('g', x);
disp(g(2))
disp(exist('g', 'var'))

% An eval text that clears the variable holding it, and one that evaluates it again.
t = 'clear t; disp(7)';
eval(t)
disp(exist('t', 'var'))
u = 'k = k + 1; if k < 3, eval(u), end';
k = 0;
eval(u)
disp(k)

% clear functions from a loop inside a function, while that loop runs.
disp(clears_in_loop(3))
