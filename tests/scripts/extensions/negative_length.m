accum_naive(1, 1, -2)
