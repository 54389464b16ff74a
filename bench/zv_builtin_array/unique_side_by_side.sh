#!/usr/bin/env bash
# unique and uniquetol repeated by the real binary or the same task in NumPy on Debian's python3,
# as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/unique_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: int ([c,ia,ic] = unique(x), x 1e7 int32 values in [0, 1e6); np.unique with return_index
# and return_inverse), stable (the same with 'stable'; NumPy reorders its result by first
# position), rows (unique(A,'rows') of a 1e6 x 3 double with repeated rows; np.unique over
# axis 0 with both index outputs), tol ([C,IA,IC] = uniquetol(y) of 1e6 doubles; NumPy has no
# tolerance grouping, so np.unique of the same data is the yardstick). REPEATS 0 measures the
# set-up alone. The data are fractional parts of multiples of an irrational number.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  case $case in
    int|stable) setup="f = (1:1e7) * 0.6180339887498949; f = f - floor(f); x = int32(floor(f * 1e6));" ;;
    rows) setup="f = (1:3e6)' * 0.6180339887498949; f = f - floor(f); A = reshape(floor(f * 20), 1e6, 3);" ;;
    tol) setup="f = (1:1e6) * 0.6180339887498949; y = f - floor(f);" ;;
  esac
  case $case in
    int) body="[c, ia, ic] = unique(x);" ;;
    stable) body="[c, ia, ic] = unique(x, 'stable');" ;;
    rows) body="[c, ia, ic] = unique(A, 'rows');" ;;
    tol) body="[C, IA, IC] = uniquetol(y);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  case $case in
    int|stable) setup="f = np.arange(1, 10**7 + 1) * 0.6180339887498949; f = f - np.floor(f); x = np.floor(f * 1e6).astype(np.int32)" ;;
    rows) setup="f = np.arange(1, 3 * 10**6 + 1) * 0.6180339887498949; f = f - np.floor(f); A = np.floor(f * 20).reshape(3, 10**6).T.copy()" ;;
    tol) setup="f = np.arange(1, 10**6 + 1) * 0.6180339887498949; y = f - np.floor(f)" ;;
  esac
  case $case in
    int) body="c, ia, ic = np.unique(x, return_index=True, return_inverse=True)" ;;
    stable) body="c, ia, ic = np.unique(x, return_index=True, return_inverse=True); o = np.argsort(ia); r = np.empty_like(o); r[o] = np.arange(o.size); c = c[o]; ia = ia[o]; ic = r[ic]" ;;
    rows) body="c, ia, ic = np.unique(A, axis=0, return_index=True, return_inverse=True)" ;;
    tol) body="c, ia, ic = np.unique(y, return_index=True, return_inverse=True)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
