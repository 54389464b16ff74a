#!/usr/bin/env bash
# maxk and median on large doubles, repeated by the real binary or by NumPy on Debian's python3,
# as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_math/selection_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: maxk_vec (maxk(x, 100) of 1e6 doubles; np.partition and a sort of the 100 selected),
# maxk_cols (maxk(A, 100) per column of 1000 x 1000; the same along axis 0), median_vec (median of
# 1e7 doubles; np.median), median_cols (median per column of 4000 x 4000; np.median along axis 0),
# median_zeros (median(zeros(1, 1e6)); np.median of 1e6 zeros). The data are sin(1:n), a
# well-spread sequence both sides build alike. REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")

case $case in
  maxk_vec) n=1000000 rows=1000000 ;;
  maxk_cols) n=1000000 rows=1000 ;;
  median_vec) n=10000000 rows=10000000 ;;
  median_cols) n=16000000 rows=4000 ;;
  median_zeros) n=1000000 rows=1000000 ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac

if [ "$side" = zv ]; then
  setup="A = reshape(sin(1:$n), $rows, []);"
  case $case in
    maxk_*) body="b = maxk(A, 100);" ;;
    median_zeros) setup="A = zeros($rows, 1);"; body="m = median(A);" ;;
    median_*) body="m = median(A);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="A = np.sin(np.arange(1, $n + 1, dtype=float)).reshape($rows, -1, order='F')"
  case $case in
    maxk_*) body="b = -np.sort(-np.partition(A, $rows - 100, axis=0)[$rows - 100:], axis=0)" ;;
    median_zeros) setup="A = np.zeros(($rows, 1))"; body="m = np.median(A, axis=0)" ;;
    median_*) body="m = np.median(A, axis=0)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
