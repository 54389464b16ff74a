function r = ans_rec(n)
% Statements to ans at one site in recursive frames, the outer ones alive while the inner run.
x = 10 * n;
for j = 1:4, x = x + 1; accum_naive(1, x, 1); end
r = ans;
if n > 1, r = [r ans_rec(n - 1) ans]; end
end
