% One call site of a module, its name made a variable and the variable cleared again between calls
% in each way a binding changes, here or from another workspace, or the table's functions dropped
% and found again by another call: every call reaches what the name gives then (a variable's
% element 100 + k, else the module's sum k).
accum_naive = 100 + (1:20); save('saved.mat', 'accum_naive'); clear accum_naive
lister = @who;
events = {'', 'accum_naive = 100 + (1:20);', '', 'clear accum_naive', ...
          'eval(''accum_naive = 100 + (1:20);'')', 'clear(''accum_naive'')', ...
          'assign_in_base(100 + (1:20))', 'eval(''clear accum_naive'')', ...
          'evalin(''base'', ''accum_naive = 100 + (1:20);'')', 'clear_in_base', ...
          'load(''saved.mat'')', 'clear accum_naive', ...
          'for accum_naive = 100 + (1:20), end', 'clear accum_naive', ...
          'accum_naive = {};', 'clear accum_naive', '', 'z = 1; clear z; max(1, 2);', '', 'lister();', ''};
for k = 1:numel(events)
    eval(events{k});
    try
        y = accum_naive(1, k, 1);
        accum_naive(1, k, 1);
        disp([k y ans])
    catch err
        disp(err)
    end
end
% A call site in a function whose frame serves call after call: a local of the name is made in
% some calls only.
for make = [0 0 1 0 1 1 0 0]
    disp(site_in_function(3, make))
end
% clear all between two calls.
for k = 1:3
    if k == 1, accum_naive = 100 + (1:20); end
    if k == 2, clear all, end
    y = accum_naive(1, 4, 1); disp(y)
end
