function y = failing_site(n)
% One site whose fourth call fails when n is no valid length.
y = 0; m = 1;
for j = 1:5
    if j == 4, m = n; end
    y = accum_naive(1, j, m);
end
end
