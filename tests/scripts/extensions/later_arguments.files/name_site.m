function name_site(hows)
% One call site of a module reached once per entry of hows, whose later argument runs it here.
for j = 1:numel(hows)
    try
        y = accum_naive(2, forget_all(j, hows{j}), 3); disp(y')
    catch err
        disp(err)
    end
end
end
