% The loop variable of a loop whose body calls out (a module, eval, assignin, a function) is
% bound again when the body cleared, reassigned, retyped or shared it; what the body kept of
% an earlier pass's value keeps that value.
for k = 1:3
    fprintf('%g', k);
    eval('clear k');
    fprintf('%d ', exist('k', 'var'));
    y = accum_naive(1, 1, 1);
end
fprintf(' %d\n', exist('k', 'var'));
% Cleared, then set again by the body before the next pass.
for k = 1:3
    fprintf('%g ', k);
    y = accum_naive(1, 1, 1);
    clear k
    k = -1;
end
disp(k)
% Reassigned or given another class by the body, by eval, assignin or evalin.
changes = {'k = k * 10;', 'k = ''text'';', 'k = int8(k);', 'k = [k k];', 'k = {k};', ...
           'set_in_caller(''k'', 7);', 'set_in_caller(''k'');', 'k(2) = 5;', 'k = k + 0.5;'};
for j = 1:numel(changes)
    seen = {};
    for k = 1:3
        fprintf('%g', k);
        y = accum_naive(1, 1, 1);
        eval(changes{j});
        if exist('k', 'var'), seen{end + 1} = k; else, seen{end + 1} = 'gone'; end
    end
    fprintf(' %-26s', changes{j}); disp(seen)
end
% The pass values are shared by what the body keeps: each kept value stays its pass's.
c = {};
for k = 1:4
    c{k} = k;
    y = accum_naive(1, 1, 1);
end
disp(cell2mat(c))
for k = 1:4
    remember(k);
    accum_naive(1, 1, 1);
end
disp(remember())
s = struct('v', {});
for k = 0.5:0.5:2
    s(numel(s) + 1).v = k;
    h = @() k;
    y = accum_naive(1, 1, 1);
    fprintf('%g ', h());
end
fprintf('| %s\n', mat2str([s.v]));
% A statement the scalar code runs, after a call that changed the variable it reads.
for k = 1:3
    y = k * 2;
    z = accum_naive(1, 1, 1);
    set_in_caller('k', 'a');
    y = k * 2;
    fprintf('%g ', y);
end
fprintf('\n');
% Integer and text ranges.
for k = int8(1):int8(3)
    eval('k = k * 2;');
    y = accum_naive(1, 1, 1);
    fprintf('%s:%d ', class(k), k);
end
fprintf('\n');
for k = 'a':'c'
    fprintf('%s', k);
    set_in_caller('k');
    y = accum_naive(1, 1, 1);
    fprintf('%d', exist('k', 'var'));
end
fprintf(' %d\n', exist('k', 'var'));
% Ranges walked column by column: a vector, a matrix, an integer row.
ranges = {[4 5 6], [1 2; 3 4], int8([7 8])};
for j = 1:numel(ranges)
    for k = ranges{j}
        disp(k')
        y = accum_naive(1, 1, 1);
        if j == 1, eval('clear k'); else, set_in_caller('k', 'x'); end
        if exist('k', 'var'), disp(k), end
    end
end
% Nested loops over the same variable.
for k = 1:2
    for k = 10:11
        y = accum_naive(1, 1, 1);
        fprintf('%g ', k);
    end
    fprintf('(%g) ', k);
end
fprintf('\n');
% break and continue after a change.
for k = 1:5
    y = accum_naive(1, 1, 1);
    if k == 2, eval('k = 100;'); continue; end
    if k == 4, set_in_caller('k', -1); break; end
    fprintf('%g ', k);
end
fprintf('| %g\n', k);
for k = 1:3
    eval('clear k');
    if true, break; end
end
disp(exist('k', 'var'))
% clear all, and an error after clearing.
for k = 1:3
    fprintf('%g', k);
    y = accum_naive(1, 1, 1);
    clear all
    fprintf('%d ', exist('y', 'var'));
end
fprintf(' %d\n', exist('k', 'var'));
try
    for k = 1:3
        eval('clear k');
        error('stopped in pass');
    end
catch err
    disp(err)
end
disp(exist('k', 'var'))
% The variable made global inside the body.
clear k
for k = 1:3
    y = accum_naive(1, 1, 1);
    if k == 2, global k, end
    fprintf('%g ', k);
end
fprintf('\n');
show_global_k()
clear global k
% Inside a function's frame, and in the frames of a function calling itself from its loop.
loops_in_function()
nest_loops(2); fprintf('\n');
% A deeper frame of the same loop makes the variable global and ends, the global kept.
global_in_deeper_frame(2); fprintf('\n');
show_global_k()
clear global k
