function y = lone_site(m)
% One call a pass, its length given: a length that is no valid one fails at the first pass.
y = 0;
for k = 1:4, y = accum_naive(1, k, m); end
y = y + 1;
end
