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
