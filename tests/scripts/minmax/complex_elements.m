% max and min of complex vectors: magnitude first, then the phase angle ('auto'), its absolute
% value ('abs') or the real and imaginary parts ('real'); NaN in a part, infinite magnitudes,
% zero imaginary parts, and complex single.
inc = {[], 'includenan'};
abs_ = {[], 'ComparisonMethod', 'abs'};
real_ = {[], 'ComparisonMethod', 'real'};
cases = {
  [1+1i, -1+1i], {}, -1+1i, 2;
  [-1i, 1i], {}, 1i, 2;
  [-1i, 1i], abs_, -1i, 1;
  [(1 + 0i), (-1 + 0i)], {}, (-1 + 0i), 2;
  [3+4i, 5], {}, 3+4i, 1;
  [5, 3+4i], {}, 3+4i, 2;
  [1+2i, 1+3i], real_, 1+3i, 2;
  [2, 1+100i], real_, (2 + 0i), 1;
  [(NaN + 0i), 1i], {}, 1i, 2;
  [1i, (NaN + 2i), 3], inc, (NaN + 2i), 2;
  [Inf + 0i, Inf - 3i, NaN + 1i], {}, Inf + 0i, 1;
  [Inf - 3i, Inf + 0i, NaN + 1i], inc, NaN + 1i, 3;
  [(NaN + 0i), 2], real_, (2 + 0i), 2;
  single([1+1i, -1+1i]), {}, single(-1+1i), 2;
  single([3+4i, 1]), abs_, single(3+4i), 1;
};
run_cases(@max, cases);
cases_min = {
  [1+1i, -1+1i], {}, 1+1i, 1;
  [-1i, 1i], {}, -1i, 1;
  [-1i, 1i], abs_, -1i, 1;
  [(1 + 0i), (-1 + 0i)], {}, (1 + 0i), 1;
  [3+4i, 5], {}, (5 + 0i), 2;
  [1+2i, 1+3i], real_, 1+2i, 1;
  [(NaN + 2i), 2i], inc, (NaN + 2i), 1;
  single([2i, 1]), {}, single((1 + 0i)), 2;
};
run_cases(@min, cases_min);
