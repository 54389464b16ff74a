% max and min of sparse matrices: the implicit zero competes after the stored entries and
% reports the first unstored position; a fully stored vector has no zero candidate; stored NaN,
% rows, all elements with linear indices, and logical and complex sparse classes.
inc = {[], 'includenan'};
S = sparse([0 -3; -1 -2]);
G = sparse([-1 0 0; 0 0 -4; -2 0 -5; 0 0 -6]);
cases = {
  sparse([0; -1]), {}, sparse(0), 1;
  sparse([-1; -2]), {}, sparse(-1), 1;
  sparse([-1; 0; -2]), {}, sparse(0), 2;
  sparse([-1; 0; -2; 0]), {}, sparse(0), 2;
  sparse([0; -1; 0; -3]), {}, sparse(0), 1;
  sparse([-1; -2; 0; 0]), {}, sparse(0), 3;
  S, {[], 2}, sparse([0; -1]), [1; 1];
  S, {[], 2, 'linear'}, sparse([0; -1]), [1; 2];
  S, {}, sparse([0 -2]), [1 2];
  G, {[], 1, 'linear'}, sparse([0 0 0]), [2 5 9];
  G, {[], 2}, sparse([0; 0; 0; 0]), [2; 1; 2; 1];
  G, {[], 'all'}, sparse(0), 2;
  sparse([0 0; 0 5]), {[], 'all'}, sparse(5), 4;
  sparse([-7 -1; -3 -2]), {[], 'all'}, sparse(-1), 3;
  sparse([NaN; 0]), {}, sparse(0), 2;
  sparse([NaN; 0]), inc, sparse(NaN), 1;
  sparse([NaN; NaN]), {}, sparse(NaN), 1;
  sparse([NaN; NaN]), inc, sparse(NaN), 1;
  sparse([3 3 0]), {}, sparse(3), 1;
  sparse([0 2 2]), {[], 2, 'linear'}, sparse(2), 2;
  sparse(logical([0 1; 0 0])), {}, sparse(logical([0 1])), [1 1];
  sparse([1i; -1]), {}, sparse(-1 + 0i), 2;
  sparse([2i; 0]), {[], 'ComparisonMethod', 'real'}, sparse(2i), 1;
};
run_cases(@max, cases);
cases_min = {
  sparse([0; -1]), {}, sparse(-1), 2;
  sparse([-1; 0; -2]), {}, sparse(-2), 3;
  sparse([1; 2]), {}, sparse(1), 1;
  sparse([2; 0; 1]), {}, sparse(0), 2;
  sparse([NaN; 0]), {}, sparse(0), 2;
  S, {[], 2, 'linear'}, sparse([-3; -2]), [3; 4];
  sparse([0 0; 0 5]), {[], 'all'}, sparse(0), 1;
  sparse([4 1; 3 2]), {[], 'all'}, sparse(1), 3;
  sparse(logical([1 1; 1 0])), {[], 2}, sparse(logical([1; 0])), [1; 2];
};
run_cases(@min, cases_min);
