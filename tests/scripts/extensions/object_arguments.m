% A call by a module's name with an object among its inputs reaches the object's method, wherever
% the object is and whatever the other inputs are (literals, variables, expressions); calls at the
% same sites without an object reach the module.
t = Tally(4); x = 2;
for k = 1:2
    disp(accum_naive(t, 1, 1))
    disp(accum_naive(1, t, 1))
    disp(accum_naive(1, 1, t))
    disp(accum_naive(x, 1, Tally(k)))
    disp(accum_naive(1, 1 + 1, t))
    accum_naive(1, 1, t); disp(ans)
    y = accum_naive(1, 1, t); disp(y)
    disp(accum_naive(1, k, 2)')
end
