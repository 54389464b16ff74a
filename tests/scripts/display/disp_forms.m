% disp with one value and the two-value form, by name, by handle and by feval, in a loop and alone.
for k = 1:3
    disp(k)
end
disp('text', 5)
f = @disp;
f([1 2])
f('a', 'b')
feval('disp', {7})
cellfun(@disp, {8, 'nine'});
% Errors of either form keep their messages; the two-value form named alone insists on two.
calls = {@() disp(), @() disp(1, 2, 3), @() feval('builtin_extra::disp', 1), ...
         @() feval('builtin_extra::disp', 1, 2, 3)};
for k = 1:numel(calls)
    try
        calls{k}();
        disp('no error')
    catch err
        disp(err)
    end
end
try
    x = disp(1, 2);
catch err
    disp(err)
end
