#!/usr/bin/env bash
# issorted repeated by the real binary or the same test in NumPy on Debian's python3, as a
# whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/issorted_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: vector (a sorted 1e7-double vector; NumPy: np.all(a[:-1] <= a[1:])), dim1 and dim2 (a
# 1e4 x 1e3 matrix sorted along both dimensions, tested along dimension 1 or 2; NumPy: the
# same comparison of neighbouring rows or columns). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  case $case in
    vector) setup="a = (1:1e7) * 0.5;"; body="t = issorted(a);" ;;
    dim1) setup="a = (1:1e4)' + (1:1e3);"; body="t = issorted(a, 1);" ;;
    dim2) setup="a = (1:1e4)' + (1:1e3);"; body="t = issorted(a, 2);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  case $case in
    vector) setup="a = np.arange(1, 10**7 + 1) * 0.5"; body="t = np.all(a[:-1] <= a[1:])" ;;
    dim1) setup="a = np.asfortranarray(np.arange(1, 10**4 + 1)[:, None] + np.arange(1, 10**3 + 1)[None, :] * 1.0)"; body="t = np.all(a[:-1, :] <= a[1:, :])" ;;
    dim2) setup="a = np.asfortranarray(np.arange(1, 10**4 + 1)[:, None] + np.arange(1, 10**3 + 1)[None, :] * 1.0)"; body="t = np.all(a[:, :-1] <= a[:, 1:])" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
