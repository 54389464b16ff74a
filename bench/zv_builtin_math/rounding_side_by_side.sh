#!/usr/bin/env bash
# One rounding or complex call repeated by the real binary or by NumPy on Debian's python3, as a
# whole process, for timing the two side by side:
#   bash bench/zv_builtin_math/rounding_side_by_side.sh zv|np CASE N REPEATS [path/to/zelvara]
# CASE: round floor fix sign round2 (round(x, 2)) complex (two columns of N) complex_cr (a column
# of N against a row of N). A CASE ending in _single (round_single, floor_single, ceil_single,
# fix_single) runs on single precision. REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 n=$3 reps=$4
zelvara=$(realpath "${5:-build/bin/zelvara}")
precision=double
if [ "${case%_single}" != "$case" ]; then precision=single case=${case%_single}; fi

if [ "$side" = zv ]; then
  setup="x = 100 * sin(1:$n)'; b = cos(1:$n)';"
  [ $precision = single ] && setup="$setup x = single(x);"
  case $case in
    round2) body="y = round(x, 2);" ;;
    complex) body="y = complex(x, b);" ;;
    complex_cr) body="y = complex(x, b');" ;;
    *) body="y = $case(x);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="x = 100 * np.sin(np.arange(1, $n + 1)); b = np.cos(np.arange(1, $n + 1))"
  [ $precision = single ] && setup="$setup; x = x.astype(np.float32)"
  case $case in
    round2) body="y = np.round(x, 2)" ;;
    complex) body="y = x + 1j * b" ;;
    complex_cr) body="y = x[:, None] + 1j * b[None, :]" ;;
    fix) body="y = np.trunc(x)" ;;
    *) body="y = np.$case(x)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps): $body"
fi
