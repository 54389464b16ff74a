% check_table(name, t, f): t holds rows {input, argument, expected}; prints every row whose
% f(input, argument) differs from the expected value by more than a few units of rounding (NaN
% matches NaN), then one closing line.
function check_table(name, t, f)
    for k = 1:size(t, 1)
        got = f(t{k, 1}, t{k, 2});
        want = t{k, 3};
        same = isequal(size(got), size(want)) && all((isnan(want(:)) & isnan(got(:))) | got(:) == want(:) | ...
            abs(double(got(:)) - want(:)) <= 1e-14 * abs(want(:)));
        if ~same
            fprintf('%s row %d: %s, expected %s\n', name, k, mat2str(double(got), 17), mat2str(want, 17));
        end
    end
    fprintf('%s table checked\n', name);
end
