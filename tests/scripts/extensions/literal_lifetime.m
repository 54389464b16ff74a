% A module call's literal arguments stay whole while a later argument runs code that drops what
% holds the call's tree (the functions, everything, the call's own function file rewritten): from
% a function file and from the script. The rewritten file's literals serve from its next call on.
ways = {'', 'clear functions', 'clear all', 'clear literal_site', 'rewrite'};
for k = 1:numel(ways)
    disp(literal_site(k, ways{k})')
    y = accum_naive(2, forget_all(10 * k, ways{k}), 3); disp(y')
    accum_naive(3, forget_all(100 * k, ways{k}), 3); disp(ans')
end
disp(literal_site(7, '')')
% A later argument that fails: the call reports it, and the next call at the site has its literals.
for k = 1:2
    try
        y = accum_naive(2, forget_all(k, 'error(''stopped'')'), 3); disp(y')
    catch err
        disp(err)
    end
    y = accum_naive(2, k, 3); disp(y')
end
