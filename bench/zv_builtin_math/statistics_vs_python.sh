#!/usr/bin/env bash
# var, std, vecnorm, cov and corrcoef run by the real binary beside NumPy/SciPy under
# /usr/bin/python3. Each figure is whole-process wall time with R repetitions less that with
# none (the set-up), divided by R: milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/statistics_vs_python.sh [path/to/zelvara] [case filter regex]
# OMP_NUM_THREADS, when set, limits both sides.
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

dense_z='A = reshape(sin(1:4000000), 2000, 2000);'
dense_p=$'import numpy as np\nA = np.sin(np.arange(1, 4000001, dtype=float)).reshape(2000, 2000, order="F")'
sparse_z='k = 0:999999; S = sparse(mod(k * 7919, 100000) + 1, mod(k * 104729, 100000) + 1, sin(k + 1), 100000, 100000);'
sparse_p=$'import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as spla\nk = np.arange(1000000)\nS = sp.csc_matrix((np.sin(k + 1.0), ((k * 7919) % 100000, (k * 104729) % 100000)), shape=(100000, 100000))'
tall_z='A = reshape(sin(1:1000000), 10000, 100);'
tall_p=$'import numpy as np\nA = np.sin(np.arange(1, 1000001, dtype=float)).reshape(10000, 100, order="F")'

# name | reps | operation in the language | the same in NumPy/SciPy
run_cases "$dense_z" "$dense_p" \
  "var 2000^2 dim 1|40|v = var(A, 0, 1);|v = np.var(A, axis=0, ddof=1)" \
  "var 2000^2 dim 2|40|v = var(A, 0, 2);|v = np.var(A, axis=1, ddof=1)" \
  "std 2000^2 dim 1|40|v = std(A, 0, 1);|v = np.std(A, axis=0, ddof=1)" \
  "std 2000^2 dim 2|40|v = std(A, 0, 2);|v = np.std(A, axis=1, ddof=1)" \
  "vecnorm 2000^2 dim 1|40|v = vecnorm(A, 2, 1);|v = np.linalg.norm(A, axis=0)" \
  "vecnorm 2000^2 dim 2|40|v = vecnorm(A, 2, 2);|v = np.linalg.norm(A, axis=1)"
run_cases "$sparse_z" "$sparse_p" "sparse vecnorm 1e5^2 1e6|40|v = vecnorm(S);|v = spla.norm(S, axis=0)" | tail -n +2
run_cases "$tall_z" "$tall_p" \
  "cov 1e4 x 100|10|v = cov(A);|v = np.cov(A, rowvar=False)" \
  "corrcoef 1e4 x 100|10|v = corrcoef(A);|v = np.corrcoef(A, rowvar=False)" | tail -n +2
