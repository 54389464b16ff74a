[a, b] = accum_naive(1, 1, 1)
