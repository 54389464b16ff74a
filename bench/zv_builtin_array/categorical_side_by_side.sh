#!/usr/bin/env bash
# Categorical arrays built and counted by the real binary and by Debian's python3 with NumPy, each
# a whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/categorical_side_by_side.sh zv|py CASE REPEATS [path/to/zelvara]
# CASE: doubles (1e6 doubles of 1000 distinct values into categories; NumPy: unique with the
# inverse), texts (the same with 1e6 strings), counts (countcats of 1e7 elements; NumPy: bincount
# of the codes), remap (reordercats of 1e6 elements over 1000 categories; NumPy: the gather
# table[codes]). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

case $side in
zv)
  case $case in
    doubles) setup="x = mod((0:999999) * 7919, 1000) + 0.5;" body="c = categorical(x);" ;;
    texts) setup="x = string(mod((0:999999) * 7919, 1000));" body="c = categorical(x);" ;;
    counts) setup="c = categorical(mod((0:9999999) * 7919, 1000));" body="n = countcats(c);" ;;
    remap) setup="c = categorical(mod((0:999999) * 7919, 1000)); o = 1000:-1:1;" body="d = reordercats(c, o);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end" ;;
py)
  case $case in
    doubles) setup="x = (np.arange(1000000) * 7919 % 1000) + 0.5" body="u, ic = np.unique(x, return_inverse=True)" ;;
    texts) setup="x = (np.arange(1000000) * 7919 % 1000).astype(str)" body="u, ic = np.unique(x, return_inverse=True)" ;;
    counts) setup="c = (np.arange(10000000) * 7919 % 1000) + 1" body="n = np.bincount(c, minlength=1001)[1:]" ;;
    remap) setup="c = (np.arange(1000000) * 7919 % 1000) + 1; t = np.arange(1001)[::-1].copy(); t[0] = 0" body="d = t[c]" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body" ;;
esac
