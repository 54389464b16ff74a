#!/usr/bin/env bash
# lu run by the real binary beside SciPy under /usr/bin/python3: [L,U] = lu(S) on a random
# 1e4 x 1e4 sparse matrix with 1e5 entries and on the 2-D Laplacian of a 300 x 300 grid beside
# splu with the natural column order (the grid also with three outputs, and with four beside
# splu's default column order), and dense [L,U,P] = lu(A) for 2000 x 2000 beside
# scipy.linalg.lu and a direct dgetrf. Milliseconds per operation (whole-process wall time with
# R repetitions less that with none, divided by R), median of three runs of each.
#   bash bench/zv_builtin_math/lu_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

# The same matrices on both sides: a diagonal plus 9e4 entries at scattered positions, the grid
# Laplacian, and a dense matrix of scattered values.
zsetup='n = 1e4; k = (1:9e4)'"'"'; r = [(1:n)'"'"'; mod(k - 1, n) + 1]; c = [(1:n)'"'"'; floor(mod(k * 0.6180339887, 1) * n) + 1];
v = [4 + mod((1:n)'"'"', 3); mod(k * 0.618, 1) - 0.5]; S = sparse(r, c, v, n, n);
g = 300; N = g * g; q = (1:N)'"'"'; h = q(mod(q, g) ~= 0); w = q(q + g <= N);
G = sparse([q; h; h + 1; w; w + g], [q; h + 1; h; w + g; w], [4 * ones(N, 1); -ones(2 * (numel(h) + numel(w)), 1)], N, N);
A = reshape(mod((1:4e6) * 0.618, 1), 2000, 2000);'
psetup=$'import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as spl, scipy.linalg as la\nn = 10**4; k = np.arange(1, 9 * 10**4 + 1)\nr = np.concatenate([np.arange(n), (k - 1) % n]); c = np.concatenate([np.arange(n), np.floor(np.mod(k * 0.6180339887, 1) * n).astype(int)])\nv = np.concatenate([4 + (np.arange(1, n + 1) % 3), np.mod(k * 0.618, 1) - 0.5])\nS = sp.csc_matrix((v, (r, c)), shape=(n, n))\ng = 300; N = g * g; q = np.arange(1, N + 1); h = q[q % g != 0]; w = q[q + g <= N]\nG = sp.csc_matrix((np.concatenate([4.0 * np.ones(N), -np.ones(2 * (h.size + w.size))]), (np.concatenate([q, h, h + 1, w, w + g]) - 1, np.concatenate([q, h + 1, h, w + g, w]) - 1)), shape=(N, N))\nA = np.asfortranarray(np.mod(np.arange(1, 4 * 10**6 + 1) * 0.618, 1).reshape(2000, 2000, order="F"))'

# name | reps | operation in the language | the same in SciPy
cases=(
  "sparse random 1e4 [L,U]|1|[L, U] = lu(S);|F = spl.splu(S, permc_spec='NATURAL')"
  "laplacian 300x300 [L,U]|1|[L, U] = lu(G);|F = spl.splu(G, permc_spec='NATURAL')"
  "laplacian 300x300 [L,U,P]|1|[L, U, P] = lu(G);|F = spl.splu(G, permc_spec='NATURAL')"
  "laplacian 300x300 [L,U,P,Q]|1|[L, U, P, Q] = lu(G);|F = spl.splu(G)"
  "dense 2000 [L,U,P]|3|[L, U, P] = lu(A);|L = la.lu(A)"
  "dense 2000 dgetrf|3|[L, U, P] = lu(A);|F = la.lapack.dgetrf(A)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
