function r = site_in_function(k, make)
if make, accum_naive = 100 + (1:20); end
r = accum_naive(1, k, 1);
end
