#!/usr/bin/env bash
# var, std, vecnorm, cov and corrcoef repeated by the real binary or by NumPy/SciPy on Debian's
# python3, as a whole process, for timing the two side by side (same OpenMP settings on both sides):
#   bash bench/zv_builtin_math/statistics_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: var1, var2, std1, std2 (a 2000 x 2000 double along dimension 1 or 2; np.var/np.std over
# axis 0 or 1 of the same column-major data), norm1, norm2 (vecnorm along 1 or 2;
# np.linalg.norm(axis=...)), sparse (vecnorm of a 1e5 x 1e5 sparse matrix with 1e6 entries;
# scipy.sparse.linalg.norm(axis=0)), cov, corrcoef (a 1e4 x 100 double; np.cov/np.corrcoef with
# rowvar=False). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=${4:-build/bin/zelvara}

if [ "$side" = zv ]; then
  setup="A = reshape(sin(1:4000000), 2000, 2000);"
  case $case in
    sparse) setup="k = 0:999999; S = sparse(mod(k * 7919, 100000) + 1, mod(k * 104729, 100000) + 1, sin(k + 1), 100000, 100000);" ;;
    cov | corrcoef) setup="A = reshape(sin(1:1000000), 10000, 100);" ;;
  esac
  case $case in
    var1) body="v = var(A, 0, 1);" ;;
    var2) body="v = var(A, 0, 2);" ;;
    std1) body="v = std(A, 0, 1);" ;;
    std2) body="v = std(A, 0, 2);" ;;
    norm1) body="v = vecnorm(A, 2, 1);" ;;
    norm2) body="v = vecnorm(A, 2, 2);" ;;
    sparse) body="v = vecnorm(S);" ;;
    cov) body="v = cov(A);" ;;
    corrcoef) body="v = corrcoef(A);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="A = np.sin(np.arange(1, 4000001, dtype=float)).reshape(2000, 2000, order='F')"
  case $case in
    sparse) setup="k = np.arange(1000000); S = sp.csc_matrix((np.sin(k + 1.0), ((k * 7919) % 100000, (k * 104729) % 100000)), shape=(100000, 100000))" ;;
    cov | corrcoef) setup="A = np.sin(np.arange(1, 1000001, dtype=float)).reshape(10000, 100, order='F')" ;;
  esac
  case $case in
    var1) body="v = np.var(A, axis=0, ddof=1)" ;;
    var2) body="v = np.var(A, axis=1, ddof=1)" ;;
    std1) body="v = np.std(A, axis=0, ddof=1)" ;;
    std2) body="v = np.std(A, axis=1, ddof=1)" ;;
    norm1) body="v = np.linalg.norm(A, axis=0)" ;;
    norm2) body="v = np.linalg.norm(A, axis=1)" ;;
    sparse) body="v = spla.norm(S, axis=0)" ;;
    cov) body="v = np.cov(A, rowvar=False)" ;;
    corrcoef) body="v = np.corrcoef(A, rowvar=False)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as spla
$setup
for r in range($reps):
    $body"
fi
