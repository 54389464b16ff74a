% Loops whose body is one module call whose value is stored and not shown (a body of one
% statement): afterwards the target, ans and the values they held before hold what the calls made
% one at a time leave. Passes of one, two and more; the first pass of a site and later ones.
for n = [1 2 5]
    y = 0; for k = 1:n, y = accum_naive(1, k, 1); end, disp(y)
end
% The target's value held elsewhere too keeps its value there.
y = 7; z = y; c = {y}; for k = 1:3, y = accum_naive(1, k, 1); end, disp([y z c{1}])
y = 7; z = y; for k = 1:3, y = accum_naive(1, k, 1); z = y; end, disp([y z])
% The target holding another kind of value first; a target made by the loop's first pass.
y = {1}; for k = 1:3, y = accum_naive(1, k, 1); end, disp(y)
clear y, for k = 1:3, y = accum_naive(1, k, 1); end, disp(y)
% Statements whose result goes to ans: ans held elsewhere too, cleared, another kind of value.
a = 9; ans = a; for k = 1:3, accum_naive(1, k, 1); end, disp([ans a])
clear ans, for k = 1:3, accum_naive(1, k, 1); end, disp(ans)
ans = 'text'; for k = 1:3, accum_naive(1, k, 1); end, disp(ans)
% Inner loops of one call inside outer ones: each inner pass's value reaches the outer body.
s = 0; for j = 1:3, for k = 1:j, y = accum_naive(1, k, 1); end, s = s + y; end, disp(s)
% A call failing at its fourth pass ends the loop with its error; the target keeps the third
% pass's value, and a loop in a function ends the function's call.
m = 1; y = 0;
try, for k = 1:5, if k == 4, m = -5; end, y = accum_naive(1, k, m); end, catch err, disp(err), end
disp(y)
y = 0; m = 1;
try, for k = 1:5, y = accum_naive(1, k, m); m = 1 - 6 * (k == 3); end, catch err, disp(err), end
disp(y)
% A call failing at its fourth pass, the loop variable given as its length.
y = 0; try, for m = [3 2 1 -5 2], y = accum_naive(1, 1, m); end, catch err, disp(err), end, disp(y')
clear ans, try, for m = [3 2 1 -5 2], accum_naive(1, 1, m); end, catch err, disp(err), end, disp(ans')
disp(lone_site(3))
try, disp(lone_site(-5)), catch err, disp(err), end
