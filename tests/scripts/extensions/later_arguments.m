% What a later argument of a module call does while the call waits for it. The call's literal
% arguments stay whole while the code drops what may hold the call's tree (the functions,
% everything, the call's own function), from a function file and from the script.
ways = {'', 'clear functions', 'clear all', 'clear literal_site'};
for k = 1:numel(ways)
    disp(literal_site(k, ways{k})')
    y = accum_naive(2, forget_all(10 * k, ways{k}), 3); disp(y')
    accum_naive(3, forget_all(100 * k, ways{k}), 3); disp(ans')
end
% A later argument that fails: the call reports it, and the next call at the site has its literals.
for k = 1:2
    try
        y = accum_naive(2, forget_all(k, 'error(''stopped'')'), 3); disp(y')
    catch err
        disp(err)
    end
    y = accum_naive(2, k, 3); disp(y')
end
% The callee's name made a variable, or the module dropped, by a later argument of a call at a
% site that called the module just before: that call still reaches the module, the next indexes
% the variable or finds the module again.
hows = {'', 'caller:accum_naive = 100 + (1:5);', '', 'caller:clear accum_naive', '', 'clear all', '', ...
        'caller:accum_naive = 100 + (1:5);', 'caller:clear all', ''};
name_site(hows)
for j = 1:numel(hows)
    try
        y = accum_naive(2, forget_all(j, hows{j}), 3); disp(y')
    catch err
        disp(err)
    end
end
clear accum_naive
% Variables given before a later argument that changes them (assigned anew, changed in place,
% cleared, the call's own target): the module gets the values they had when they were read, and
% the variables have their new values after. From the script and from a function file.
changes = {'caller:x = 50;', 'caller:x(1) = 3;', 'caller:x(:) = 3;', 'caller:clear x', ...
           'caller:y = 9;', 'caller:x = x + 1; y = x;', ''};
for k = 1:numel(changes)
    x = [1; 2]; y = 4;
    y = accum_naive(x, forget_all([10; 20], changes{k}), 2); disp(y')
    x = [1; 2]; y = 4;
    z = accum_naive(x, x, forget_all(3, changes{k})); disp(z')
    if exist('x', 'var'), disp(x'), else, disp('x cleared'), end
    disp(variable_site(changes{k})')
end
