% Two plug-ins overloading upper: offered in name order, a decline passes the call on silently,
% and the builtin answers when both decline. Beta is loaded first.
disp(zvx_plugins('Beta')), disp(zvx_plugins('Alpha'))
disp(alpha_registrations()), disp(beta_registrations())
texts = {'alpha one', 'beta two', 'both', 'neither', 'alpha again', 'beta again'};
for k = 1:numel(texts)
    disp(upper(texts{k}))
end
disp(upper({'cell'}))
