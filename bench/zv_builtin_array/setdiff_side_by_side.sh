#!/usr/bin/env bash
# setdiff repeated by the real binary or the same task in NumPy on Debian's python3, as a whole
# process, for timing the two side by side:
#   bash bench/zv_builtin_array/setdiff_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: double and int32 ([C,ia] = setdiff(a,b), a and b 1e6 values in [0, 1e6), about half of
# a's distinct values in b; NumPy: np.unique(a, return_index=True) and np.isin(..., invert=True),
# the steps of np.setdiff1d with the index kept), stable (the double case with 'stable'; NumPy
# reorders by first position), rows (setdiff(A,B,'rows') of two 1e6 x 3 doubles; NumPy: unique
# rows over axis 0 and np.isin over the rows viewed as single byte strings), sparse (a 2e6 x 1
# sparse A with 1e6 stored entries against a dense B of 1e6 values; NumPy: the stored values plus
# one zero, as above). REPEATS 0 measures the set-up alone. The data are fractional parts of
# multiples of irrational numbers.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  frac="f = (1:1e6) * 0.6180339887498949; f = f - floor(f); g = (1:1e6) * 0.4142135623730950; g = g - floor(g);"
  case $case in
    double|stable) setup="$frac a = floor(f * 1e6); b = floor(g * 1e6);" ;;
    int32) setup="$frac a = int32(floor(f * 1e6)); b = int32(floor(g * 1e6));" ;;
    rows) setup="$frac A = floor([f; f .* 7; f .* 13]' * 20); B = floor([g; g .* 7; g .* 13]' * 20);" ;;
    sparse) setup="$frac a = sparse(2 * (1:1e6), 1, floor(f * 1e6) + 1, 2e6, 1); b = floor(g * 1e6);" ;;
  esac
  case $case in
    double|int32|sparse) body="[c, ia] = setdiff(a, b);" ;;
    stable) body="[c, ia] = setdiff(a, b, 'stable');" ;;
    rows) body="[c, ia] = setdiff(A, B, 'rows');" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  frac="n = np.arange(1, 10**6 + 1); f = n * 0.6180339887498949; f = f - np.floor(f); g = n * 0.4142135623730950; g = g - np.floor(g)"
  case $case in
    double|stable) setup="$frac; a = np.floor(f * 1e6); b = np.floor(g * 1e6)" ;;
    int32) setup="$frac; a = np.floor(f * 1e6).astype(np.int32); b = np.floor(g * 1e6).astype(np.int32)" ;;
    rows) setup="$frac; A = np.floor(np.stack([f, f * 7, f * 13], axis=1) * 20); B = np.floor(np.stack([g, g * 7, g * 13], axis=1) * 20)
def bytes_rows(x): return np.ascontiguousarray(x).view(np.dtype((np.void, x.dtype.itemsize * x.shape[1]))).ravel()" ;;
    sparse) setup="import scipy.sparse as sp; $frac; a = sp.csc_matrix((np.floor(f * 1e6) + 1, (2 * np.arange(1, 10**6 + 1) - 1, np.zeros(10**6, int))), shape=(2 * 10**6, 1)); b = np.floor(g * 1e6)" ;;
  esac
  case $case in
    double|int32) body="u, ia = np.unique(a, return_index=True); k = np.isin(u, b, invert=True); c = u[k]; ia = ia[k]" ;;
    stable) body="u, ia = np.unique(a, return_index=True); k = np.isin(u, b, invert=True); c = u[k]; ia = ia[k]; o = np.argsort(ia); c = c[o]; ia = ia[o]" ;;
    rows) body="u, ia = np.unique(A, axis=0, return_index=True); k = np.isin(bytes_rows(u), bytes_rows(B), invert=True); c = u[k]; ia = ia[k]" ;;
    sparse) body="v = a.data if a.nnz == a.shape[0] * a.shape[1] else np.append(a.data, 0); u, ia = np.unique(v, return_index=True); k = np.isin(u, b, invert=True); c = sp.csc_matrix(u[k]); ia = ia[k]" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
