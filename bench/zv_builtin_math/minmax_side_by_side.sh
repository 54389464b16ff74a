#!/usr/bin/env bash
# max of a 4000 x 4000 double array, and two-input max of large doubles, repeated by the real
# binary or by NumPy on Debian's python3, as a whole process, for timing the two side by side (same
# OpenMP settings on both sides):
#   bash bench/zv_builtin_math/minmax_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: dim1 ([m, i] = max(A, [], 1); np.max and np.argmax over axis 0), dim2 (max(A, [], 2);
# np.max over axis 1), all (max(A, [], 'all'); np.max), allidx ([m, i] = max(A, [], 'all');
# np.max and np.argmax); and two inputs: pair (max(A, B) of two 1e7 doubles; np.maximum), zero
# (max(A, 0)), outer (a 4000 x 1 column against a 1 x 4000 row).
# REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")

if [ "$side" = zv ]; then
  setup="A = sin(1:16000000); A = reshape(A, 4000, 4000);"
  case $case in
    pair | zero) setup="A = sin(1:10000000)'; B = cos(1:10000000)';" ;;
    outer) setup="c = sin(1:4000)'; d = cos(1:4000);" ;;
  esac
  case $case in
    pair) body="m = max(A, B);" ;;
    zero) body="m = max(A, 0);" ;;
    outer) body="m = max(c, d);" ;;
    dim1) body="[m, i] = max(A, [], 1);" ;;
    dim2) body="m = max(A, [], 2);" ;;
    all) body="m = max(A, [], 'all');" ;;
    allidx) body="[m, i] = max(A, [], 'all');" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="A = np.sin(np.arange(1, 16000001, dtype=float)).reshape(4000, 4000, order='F')"
  case $case in
    pair | zero) setup="A = np.sin(np.arange(1, 10000001, dtype=float)); B = np.cos(np.arange(1, 10000001, dtype=float))" ;;
    outer) setup="c = np.sin(np.arange(1, 4001, dtype=float)).reshape(4000, 1); d = np.cos(np.arange(1, 4001, dtype=float)).reshape(1, 4000)" ;;
  esac
  case $case in
    pair) body="m = np.maximum(A, B)" ;;
    zero) body="m = np.maximum(A, 0)" ;;
    outer) body="m = np.maximum(c, d)" ;;
    dim1) body="m = np.max(A, axis=0); i = np.argmax(A, axis=0)" ;;
    dim2) body="m = np.max(A, axis=1)" ;;
    all) body="m = np.max(A)" ;;
    allidx) body="m = np.max(A); i = np.argmax(A, axis=None)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
