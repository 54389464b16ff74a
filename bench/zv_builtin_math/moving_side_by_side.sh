#!/usr/bin/env bash
# Moving-window statistics and diff repeated by the real binary or by SciPy/NumPy on Debian's
# python3, as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_math/moving_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: sumW, meanW, varW, maxW, minW, medianW with W = 3, 31 or 301 (a 1e6 double row;
# scipy.ndimage uniform_filter1d, maximum_filter1d, minimum_filter1d, median_filter), diff (1e7
# doubles; np.diff). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=${4:-build/bin/zelvara}
op=${case%%[0-9]*}
w=${case#"$op"}

if [ "$side" = zv ]; then
  setup="x = sin(1:1000000);"
  case $op in
    diff) setup="x = sin(1:10000000);" body="y = diff(x);" ;;
    *) body="y = mov$op(x, $w);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="x = np.sin(np.arange(1, 1000001, dtype=float))"
  case $op in
    diff) setup="x = np.sin(np.arange(1, 10000001, dtype=float))" body="y = np.diff(x)" ;;
    sum) body="y = nd.uniform_filter1d(x, $w, mode='constant') * $w" ;;
    mean) body="y = nd.uniform_filter1d(x, $w, mode='constant')" ;;
    var) body="m = nd.uniform_filter1d(x, $w, mode='constant'); y = nd.uniform_filter1d(x * x, $w, mode='constant') - m * m" ;;
    max) body="y = nd.maximum_filter1d(x, $w)" ;;
    min) body="y = nd.minimum_filter1d(x, $w)" ;;
    median) body="y = nd.median_filter(x, size=$w)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np, scipy.ndimage as nd
$setup
for r in range($reps):
    $body"
fi
