% The column ordering's knob report goes to the process's standard output; nothing else is
% printed here, so its place in the output is fixed.
A = sparse(double(mod((1:9)' * (1:7), 5) < 2));
p1 = colamd(A, [10 10 1]);
p2 = colamd(A, [-1 -2 5]);
p3 = colamd(A, [10 10 0]);
p4 = colamd(A, [10 10 NaN]);
