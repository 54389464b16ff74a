function loops_in_function()
% The same changes made to a function's own loop variable.
for k = 1:3
    fprintf('%g', k);
    eval('clear k');
    fprintf('%d', exist('k', 'var'));
    y = accum_naive(1, 1, 1);
end
fprintf(' %d\n', exist('k', 'var'));
for k = 1:3
    fprintf('%g', k);
    set_in_caller('k', 'ab');
    fprintf('%s ', class(k));
    y = accum_naive(1, 1, 1);
end
fprintf('k=%s\n', k);
c = {};
for k = 1:3
    c{end + 1} = k;
    y = accum_naive(1, 1, 1);
end
disp(cell2mat(c))
end
