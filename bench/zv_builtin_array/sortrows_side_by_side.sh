#!/usr/bin/env bash
# sortrows repeated by the real binary or the same task in NumPy on Debian's python3, as a
# whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/sortrows_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# A is a 1e6 x 3 double: column 1 holds 100 values, column 2 1000, column 3 distinct fractions.
# CASE: all ([B,I] = sortrows(A); np.lexsort over columns 3, 2, 1 and A[I]), keys
# (B = sortrows(A,[2 -1]); np.lexsort((-A[:,0], A[:,1])) and A[I]), sorted (issortedrows of the
# sorted A; NumPy: the same test of neighbouring rows with array comparisons). Both sorts are
# stable. REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  setup="i = (1:1e6)'; f = @(x) x - floor(x); A = [floor(f(i * 0.6180339887498949) * 100), floor(f(i * 0.4142135623730951) * 1000), f(i * 0.7320508075688772)];"
  case $case in
    all) body="[B, I] = sortrows(A);" ;;
    keys) body="B = sortrows(A, [2 -1]);" ;;
    sorted) setup="$setup S = sortrows(A);"; body="tf = issortedrows(S);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="i = np.arange(1, 10**6 + 1, dtype=np.float64); f = lambda x: x - np.floor(x)
A = np.column_stack((np.floor(f(i * 0.6180339887498949) * 100), np.floor(f(i * 0.4142135623730951) * 1000), f(i * 0.7320508075688772)))"
  case $case in
    all) body="I = np.lexsort((A[:, 2], A[:, 1], A[:, 0])); B = A[I]" ;;
    keys) body="I = np.lexsort((-A[:, 0], A[:, 1])); B = A[I]" ;;
    sorted) setup="$setup
S = A[np.lexsort((A[:, 2], A[:, 1], A[:, 0]))]"
            body="u = S[:-1]; l = S[1:]; lt = u < l; gt = u > l; d = np.argmax(lt | gt, axis=1); ok = ~gt[np.arange(d.size), d]; tf = bool(ok.all())" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
