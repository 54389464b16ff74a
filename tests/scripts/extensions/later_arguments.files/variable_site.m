function r = variable_site(change)
% A call site in a function whose variables a later argument changes; twice at the same site.
r = [];
for j = 1:2
    x = [2; 1]; y = 5;
    y = accum_naive(x, forget_all([j; 7], change), 2);
    r = [r; y];
end
end
