#!/usr/bin/env bash
# Incomplete factorizations run by the real binary beside SciPy's spilu (threshold ILU, the
# nearest peer for all of them) under /usr/bin/python3, on the 5-point Laplacian of a G x G grid
# (G = 1000 unless set) and an unsymmetric convection-diffusion matrix of the same size.
# Milliseconds per operation, median of three runs of each (see vs_python.sh).
#   [G=300] bash bench/zv_builtin_math/ilu_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"
g=${G:-1000}

# The grid matrix with its five coefficients (centre, west, east, south, north) on both sides.
zsetup="g = $g; n = g*g; k = (1:n)'; r = mod(k-1, g) + 1; c = floor((k-1)/g) + 1;
grid = @(d, w, e, s, nn) sparse([k; k(r<g); k(r>1); k(c<g); k(c>1)], [k; k(r<g)+1; k(r>1)-1; k(c<g)+g; k(c>1)-g], ...
  [d*ones(n,1); w*ones(sum(r<g),1); e*ones(sum(r>1),1); s*ones(sum(c<g),1); nn*ones(sum(c>1),1)], n, n);
A = grid(4, -1, -1, -1, -1); C = grid(4, -1.2, -0.8, -1.1, -0.9);"
psetup="import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as sl
g = $g; n = g*g
def grid(d, w, e, s, nn):
    k = np.arange(n); r = k % g; c = k // g
    rows = [k, k[r < g-1], k[r > 0], k[c < g-1], k[c > 0]]
    cols = [k, k[r < g-1]+1, k[r > 0]-1, k[c < g-1]+g, k[c > 0]-g]
    vals = [np.full(len(x), v) for x, v in zip(rows, [d, w, e, s, nn])]
    return sp.csc_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))), shape=(n, n))
A = grid(4, -1, -1, -1, -1); C = grid(4, -1.2, -0.8, -1.1, -0.9)"

# name | reps | operation in the language | the same in SciPy
cases=(
  "ichol nofill laplace|1|L = zelv_ichol(A, 'nofill', 0, 'off', 'lower');|F = sl.spilu(A, drop_tol=1e-3)"
  "ichol ict 1e-3 laplace|1|L = zelv_ichol(A, 'ict', 1e-3, 'off', 'lower');|F = sl.spilu(A, drop_tol=1e-3)"
  "ilu nofill laplace|1|[L, U] = zelv_ilu(A, 'nofill', 0, 'off', 0, 1);|F = sl.spilu(A, drop_tol=1e-3)"
  "ilu crout 1e-3 laplace|1|[L, U] = zelv_ilu(A, 'crout', 1e-3, 'off', 0, 1);|F = sl.spilu(A, drop_tol=1e-3)"
  "ilu ilutp 1e-3 laplace|1|[L, U, P] = zelv_ilu(A, 'ilutp', 1e-3, 'off', 0, 1);|F = sl.spilu(A, drop_tol=1e-3)"
  "ilu nofill convdiff|1|[L, U] = zelv_ilu(C, 'nofill', 0, 'off', 0, 1);|F = sl.spilu(C, drop_tol=1e-3)"
  "ilu crout 1e-3 convdiff|1|[L, U] = zelv_ilu(C, 'crout', 1e-3, 'off', 0, 1);|F = sl.spilu(C, drop_tol=1e-3)"
  "ilu ilutp 1e-3 convdiff|1|[L, U, P] = zelv_ilu(C, 'ilutp', 1e-3, 'off', 0, 1);|F = sl.spilu(C, drop_tol=1e-3)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
