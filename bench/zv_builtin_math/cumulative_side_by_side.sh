#!/usr/bin/env bash
# Cumulative operations, any, all and anynan repeated by the real binary or by NumPy on Debian's
# python3, as a whole process, for timing the two side by side (same OpenMP settings on both
# sides; OMP_THREAD_LIMIT=1 keeps the binary on one thread):
#   bash bench/zv_builtin_math/cumulative_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: cumsum1, cumsum2, cumprod1, cumprod2, cummax1, cummax2 (along dimension 1 or 2 of a
# 1e4 x 1e3 double array), anyfirst, anynever, allfirst, allnever (over all 1e7 elements, decided
# at the first element or never), anynan (1e7 elements without NaN). REPEATS 0 measures the
# set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3

if [ "$side" = zv ]; then
  zelvara=$(realpath "${4:-build/bin/zelvara}")
  setup="A = reshape(1 + sin(1:10000000) / 1e9, 10000, 1000);"
  case $case in
    cumsum1) body="B = cumsum(A);" ;;
    cumsum2) body="B = cumsum(A, 2);" ;;
    cumprod1) body="B = cumprod(A);" ;;
    cumprod2) body="B = cumprod(A, 2);" ;;
    cummax1) body="B = cummax(A);" ;;
    cummax2) body="B = cummax(A, 2);" ;;
    anyfirst) body="b = any(A, 'all');" ;;
    anynever) setup="$setup A = A * 0;"; body="b = any(A, 'all');" ;;
    allfirst) setup="$setup A(1) = 0;"; body="b = all(A, 'all');" ;;
    allnever) body="b = all(A, 'all');" ;;
    anynan) body="b = anynan(A);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  case $case in
    cumsum1) body="B = np.cumsum(A, axis=0)" ;;
    cumsum2) body="B = np.cumsum(A, axis=1)" ;;
    cumprod1) body="B = np.cumprod(A, axis=0)" ;;
    cumprod2) body="B = np.cumprod(A, axis=1)" ;;
    cummax1) body="B = np.maximum.accumulate(A, axis=0)" ;;
    cummax2) body="B = np.maximum.accumulate(A, axis=1)" ;;
    anyfirst | anynever) body="b = np.any(A)" ;;
    allfirst | allnever) body="b = np.all(A)" ;;
    anynan) body="b = np.isnan(A).any()" ;;
  esac
  prep=""
  [ "$case" = anynever ] && prep="A = A * 0"
  [ "$case" = allfirst ] && prep="A[0, 0] = 0"
  exec /usr/bin/python3 -c "import numpy as np
A = (1 + np.sin(np.arange(1, 10000001, dtype=float)) / 1e9).reshape(10000, 1000, order='F')
$prep
for r in range($reps):
    $body"
fi
