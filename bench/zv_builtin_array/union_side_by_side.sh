#!/usr/bin/env bash
# union and setxor repeated by the real binary or the same task in NumPy on Debian's python3, as
# a whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/union_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: union ([C,ia,ib] = union(a,b), a and b 1e6 values in [0, 1e6), about half of them
# shared; NumPy: np.unique(np.concatenate((a, b)), return_index=True) and the index split),
# union1 (C = union(a,b); np.union1d), setxor (C = setxor(a,b); np.setxor1d), rows
# (union(A,B,'rows') of two 1e6 x 3 doubles; np.unique of the stacked rows over axis 0).
# REPEATS 0 measures the set-up alone. The data are fractional parts of multiples of irrational
# numbers.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  frac="f = (1:1e6) * 0.6180339887498949; f = f - floor(f); g = (1:1e6) * 0.4142135623730950; g = g - floor(g);"
  case $case in
    union|union1|setxor) setup="$frac a = floor(f * 1e6); b = floor(g * 1e6);" ;;
    rows) setup="$frac A = floor([f; f .* 7; f .* 13]' * 20); B = floor([g; g .* 7; g .* 13]' * 20);" ;;
  esac
  case $case in
    union) body="[c, ia, ib] = union(a, b);" ;;
    union1) body="c = union(a, b);" ;;
    setxor) body="c = setxor(a, b);" ;;
    rows) body="c = union(A, B, 'rows');" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  frac="n = np.arange(1, 10**6 + 1); f = n * 0.6180339887498949; f = f - np.floor(f); g = n * 0.4142135623730950; g = g - np.floor(g)"
  case $case in
    union|union1|setxor) setup="$frac; a = np.floor(f * 1e6); b = np.floor(g * 1e6)" ;;
    rows) setup="$frac; A = np.floor(np.stack([f, f * 7, f * 13], axis=1) * 20); B = np.floor(np.stack([g, g * 7, g * 13], axis=1) * 20)" ;;
  esac
  case $case in
    union) body="c, i = np.unique(np.concatenate((a, b)), return_index=True); ia = i[i < a.size] + 1; ib = i[i >= a.size] - a.size + 1" ;;
    union1) body="c = np.union1d(a, b)" ;;
    setxor) body="c = np.setxor1d(a, b)" ;;
    rows) body="c = np.unique(np.vstack((A, B)), axis=0)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
