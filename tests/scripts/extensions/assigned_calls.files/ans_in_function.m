function r = ans_in_function(k)
% A statement call's result goes to the function's own ans.
x = k; r = 0;
for j = 1:4, accum_naive(1, x, 1); r = r + ans; x = x + 1; end
end
