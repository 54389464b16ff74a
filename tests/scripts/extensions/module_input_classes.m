% The input checks the modules share: every class but a real double array is refused with the
% class error, a real double array without elements is taken, too few elements give the count
% error; the first input's class and count, then the second's.
inputs = {int8(1), uint16(1), single(1), 1i, true, 'a', sparse(1), sparse(true), {1}, struct('a', 1), "s", ...
          @sin, [], zeros(0, 3), zeros(1, 0), 1, [2; 3], complex(1, 0)};
for k = 1:numel(inputs)
    try, y = accum_naive(inputs{k}, 1, 2); disp(y'), catch err, disp(err), end
    try, y = accum_naive(1, inputs{k}, 2); disp(y'), catch err, disp(err), end
end
% No subscripts: nothing is read, whatever the values.
disp(accum_naive([], [], 3)')
disp(size(accum_naive(zeros(0, 1), zeros(0, 1), 2)))
try, accum_naive(zeros(0, 2), 'x', 0), catch err, disp(err), end
x = [4 5 6 7];
disp(accum_naive(x(2:3)', x(1:2)', 6)')
